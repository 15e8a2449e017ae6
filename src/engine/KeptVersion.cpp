// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/KeptVersion.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>

#include "engine/DeviceError.h"
#include "engine/Keeping.h"
#include "engine/TakeFile.h"
#include "platform/PosixFile.h"

namespace {
constexpr int kAttempts = 100;
constexpr qint64 kPage = 4096;

QString FolderOf(const QString& path) { return QFileInfo(path).absolutePath(); }

qint64 Ns(const timespec& t) { return qint64{t.tv_sec} * 1000000000 + t.tv_nsec; }

bool SetModified(int fd, qint64 ns) {
  const timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)}};
  return ::futimens(fd, times) == 0;
}

// Whether path is, without following a link, the regular file of this identity.
bool IsFile(const QByteArray& path, quint64 device, quint64 inode) {
  struct stat st {};
  return ::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) && static_cast<quint64>(st.st_dev) == device &&
         static_cast<quint64>(st.st_ino) == inode;
}

std::unique_ptr<KeptVersion> Wrap(std::unique_ptr<KeptVersion::Impl> impl) {
  auto kept = std::make_unique<KeptVersion>();
  kept->d_ = std::move(impl);
  return kept;
}

DeviceError Failed() { return WriteErrorCode(errno); }

// The old version of a cut in place back in fd: the old tail after what the cut left (the file
// still reads as cut), then the old bytes the cut rewrote there, then the old header.
DeviceError RestoreLong(const KeptVersion::Impl& v, int fd) {
  const qint64 left = std::min(v.shortSize, v.longSize);
  QByteArray near(static_cast<qsizetype>(left - v.tailFrom), Qt::Uninitialized);
  QByteArray header(static_cast<qsizetype>(v.headerBytes), Qt::Uninitialized);
  if (::ftruncate(fd, static_cast<off_t>(left)) != 0 ||
      !CopyRange(v.copy.get(), static_cast<off_t>(v.tailAt + near.size()), fd, static_cast<off_t>(left),
                 static_cast<off_t>(v.longSize - left)) ||
      !PreadAll(v.copy.get(), near.data(), static_cast<size_t>(near.size()), static_cast<off_t>(v.tailAt)) ||
      !PwriteAll(fd, near.constData(), static_cast<size_t>(near.size()), static_cast<off_t>(v.tailFrom)) ||
      ::fdatasync(fd) != 0 || !PreadAll(v.copy.get(), header.data(), static_cast<size_t>(header.size()), 0) ||
      !PwriteAll(fd, header.constData(), static_cast<size_t>(header.size()), 0) || !SetModified(fd, v.longModified) ||
      ::fsync(fd) != 0)
    return Failed();
  return DeviceError::None;
}

// The cut again, in the cut's own order: the header with the new sizes, the bytes it moved to the
// new end, the truncation.
DeviceError ApplyCut(const KeptVersion::Impl& v, int fd) {
  if (!PwriteAll(fd, v.cutHeader.constData(), static_cast<size_t>(v.cutHeader.size()), 0) || ::fdatasync(fd) != 0 ||
      !PwriteAll(fd, v.cutTail.constData(), static_cast<size_t>(v.cutTail.size()), static_cast<off_t>(v.tailFrom)) ||
      ::fdatasync(fd) != 0 || ::ftruncate(fd, static_cast<off_t>(v.shortSize)) != 0 ||
      !SetModified(fd, v.shortModified) || ::fsync(fd) != 0)
    return Failed();
  return DeviceError::None;
}

DeviceError SwapWholeFile(KeptVersion::Impl& v) {
  if (!IsFile(v.file.path, v.file.device, v.file.inode)) return DeviceError::FileChanged;  // the kept file has gone
  struct stat now {};
  const QByteArray target = QFile::encodeName(v.target);
  if (::stat(target.constData(), &now) != 0) return DeviceError::FileChanged;
  // The file now at target is kept under a new name, recorded before it is linked there.
  KeptFile displaced{{}, static_cast<quint64>(now.st_dev), static_cast<quint64>(now.st_ino)};
  DeviceError error = DeviceError::None;
  for (int attempt = 0; attempt < kAttempts && displaced.path.isEmpty(); ++attempt) {
    const KeptFile candidate{KeptFileName(FolderOf(v.target)), displaced.device, displaced.inode};
    if (!v.record.write({v.file, candidate})) return Failed();
    if (::link(target.constData(), candidate.path.constData()) == 0) displaced = candidate;
    else if (errno != EEXIST) error = Failed();
    if (error != DeviceError::None) break;
  }
  if (displaced.path.isEmpty() || !IsFile(displaced.path, displaced.device, displaced.inode)) {
    if (!displaced.path.isEmpty()) ::unlink(displaced.path.constData());
    v.record.write({v.file});
    return error != DeviceError::None ? error : DeviceError::FileChanged;
  }
  if (::rename(v.file.path.constData(), target.constData()) != 0) {
    error = Failed();
    ::unlink(displaced.path.constData());
    v.record.write({v.file});
    return error;
  }
  SyncFolder(FolderOf(v.target));
  v.file = displaced;
  v.bytes = now.st_size;
  v.record.write({v.file});  // else the record names a file gone as well, which does no harm
  return DeviceError::None;
}

DeviceError SwapCutInPlace(KeptVersion::Impl& v) {
  Fd f = OpenFile(v.target, O_RDWR | O_NOFOLLOW);
  if (!f.valid()) return Failed();
  const FileIdentity now = IdentityOf(f.get());
  if (now.device != v.expected.device || now.inode != v.expected.inode) return DeviceError::FileChanged;
  const DeviceError error = v.cutOnDisk ? RestoreLong(v, f.get()) : ApplyCut(v, f.get());
  if (error != DeviceError::None) {
    // Back to the version it was, as far as the disk lets.
    (void)(v.cutOnDisk ? ApplyCut(v, f.get()) : RestoreLong(v, f.get()));
    return error;
  }
  v.cutOnDisk = !v.cutOnDisk;
  return DeviceError::None;
}
}  // namespace

KeptVersion::KeptVersion() = default;
KeptVersion::~KeptVersion() = default;

qint64 KeptVersion::bytesKept() const { return d_ ? d_->bytes : 0; }

KeptVersion::Impl::~Impl() {
  if (!file.path.isEmpty()) RemoveKeptFile(file);
}

void KeepWholeFile(const SourceFile& opened, const QString& target, KeepOutcome& out) {
  struct stat st {};
  if (::fstat(opened.fd.get(), &st) != 0) return;
  auto v = std::make_unique<KeptVersion::Impl>();
  v->kind = KeptVersion::Impl::Kind::WholeFile;
  v->target = target;
  v->bytes = st.st_size;
  const QByteArray path = QFile::encodeName(target);
  for (int attempt = 0; attempt < kAttempts && v->file.path.isEmpty(); ++attempt) {
    // Recorded before it is linked: a kill after the link leaves a file the record names.
    const KeptFile candidate{KeptFileName(FolderOf(target)), static_cast<quint64>(st.st_dev),
                             static_cast<quint64>(st.st_ino)};
    if (!v->record.write({candidate})) break;
    if (::link(path.constData(), candidate.path.constData()) == 0) v->file = candidate;
    else if (errno != EEXIST) break;
  }
  if (v->file.path.isEmpty()) {
    out.noRoom = true;
    return;
  }
  // A file put under the name meanwhile is no version of the opened one (and not removed as one).
  if (!IsFile(v->file.path, v->file.device, v->file.inode)) {
    ::unlink(v->file.path.constData());
    v->file = {};
    return;
  }
  out.kept = Wrap(std::move(v));
}

// The copy of a tail cut is made unnamed and recorded before it gets its name, so that a kill at
// any moment leaves either nothing or a named file with its record (which the next start finds).
// Where the folder makes no unnamed file, the caller names it at once instead.
void CreateKeptCopy(const QString& folder, KeptVersion::Impl& v) {
  Fd unnamed(::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
  struct stat made {};
  if (!unnamed.valid() || ::fstat(unnamed.get(), &made) != 0) return;
  const QByteArray proc = "/proc/self/fd/" + QByteArray::number(unnamed.get());
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    v.file = {KeptFileName(folder), static_cast<quint64>(made.st_dev), static_cast<quint64>(made.st_ino)};
    if (!v.record.write({v.file})) break;
    if (::linkat(AT_FDCWD, proc.constData(), AT_FDCWD, v.file.path.constData(), AT_SYMLINK_FOLLOW) == 0) {
      v.copy = std::move(unnamed);
      return;
    }
    if (errno != EEXIST) break;
  }
  v.file = {};
}

void KeepBeforeCut(const SourceFile& opened, const QString& target, qint64 headerBytes, qint64 tailFrom,
                   qint64 cutSize, KeepOutcome& out) {
  struct stat st {};
  if (::fstat(opened.fd.get(), &st) != 0 || st.st_size < tailFrom) return;
  auto v = std::make_unique<KeptVersion::Impl>();
  v->kind = KeptVersion::Impl::Kind::CutInPlace;
  v->target = target;
  v->headerBytes = headerBytes;
  v->tailFrom = tailFrom;
  v->longSize = st.st_size;
  v->shortSize = cutSize;
  v->longModified = Ns(st.st_mtim);
  // The tail sits in its page as in the file, so that the kernel can copy it (or share its blocks).
  v->tailAt = tailFrom % kPage;
  while (v->tailAt < headerBytes) v->tailAt += kPage;
  v->bytes = headerBytes + v->longSize - tailFrom;
  CreateKeptCopy(FolderOf(target), *v);
  for (int attempt = 0; attempt < kAttempts && !v->copy.valid(); ++attempt) {
    const QByteArray name = KeptFileName(FolderOf(target));
    v->copy = Fd(::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    struct stat made {};
    if (v->copy.valid() && ::fstat(v->copy.get(), &made) == 0) {
      v->file = {name, static_cast<quint64>(made.st_dev), static_cast<quint64>(made.st_ino)};
    } else if (v->copy.valid()) {
      ::unlink(name.constData());
      v->copy.reset();
      break;
    } else if (errno != EEXIST) {
      break;
    }
  }
  QByteArray header(static_cast<qsizetype>(headerBytes), Qt::Uninitialized);
  if (v->file.path.isEmpty() || !v->record.write({v->file}) ||
      !PreadAll(opened.fd.get(), header.data(), static_cast<size_t>(header.size()), 0) ||
      !PwriteAll(v->copy.get(), header.constData(), static_cast<size_t>(header.size()), 0) ||
      !CopyRange(opened.fd.get(), static_cast<off_t>(tailFrom), v->copy.get(), static_cast<off_t>(v->tailAt),
                 static_cast<off_t>(v->longSize - tailFrom))) {
    out.noRoom = true;
    return;  // what was written goes with v
  }
  out.kept = Wrap(std::move(v));
}

DeviceError FinishCut(KeepOutcome& out, DeviceError cutError) {
  if (!out.kept) return cutError;
  KeptVersion::Impl& v = *out.kept->d_;
  Fd f = OpenFile(v.target, cutError != DeviceError::None ? O_RDWR : O_RDONLY);
  struct stat st {};
  if (cutError != DeviceError::None) {
    if (f.valid()) (void)RestoreLong(v, f.get());
    out.kept.reset();
    return cutError;
  }
  v.cutHeader.resize(static_cast<qsizetype>(v.headerBytes));
  v.cutTail.resize(static_cast<qsizetype>(v.shortSize - v.tailFrom));
  if (!f.valid() || ::fstat(f.get(), &st) != 0 || st.st_size != v.shortSize ||
      !PreadAll(f.get(), v.cutHeader.data(), static_cast<size_t>(v.cutHeader.size()), 0) ||
      !PreadAll(f.get(), v.cutTail.data(), static_cast<size_t>(v.cutTail.size()), static_cast<off_t>(v.tailFrom))) {
    out.kept.reset();
    return cutError;
  }
  v.shortModified = Ns(st.st_mtim);
  v.cutOnDisk = true;
  return cutError;
}

bool BelongsTo(const KeptVersion::Impl& v, const QString& target, const FileIdentity& opened) {
  // Not the change time: linking and renaming the file, as the swaps do, change it.
  return v.target == target && v.expected.device == opened.device && v.expected.inode == opened.inode &&
         v.expected.size == opened.size && v.expected.modified == opened.modified;
}

DeviceError SwapWithFile(KeptVersion::Impl& v) {
  return v.kind == KeptVersion::Impl::Kind::WholeFile ? SwapWholeFile(v) : SwapCutInPlace(v);
}
