// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/LostTakes.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>

#include "engine/NewFileBeside.h"
#include "engine/SafeSave.h"
#include "engine/TakeFile.h"
#include "wav/RiffReader.h"
#include "wav/WavWriter.h"

namespace {

// The header (up to the samples) of a take whose samples run to the end of a file of size bytes,
// with its sizes set to the whole frames there. Empty when the take holds no usable layout.
QByteArray MendedHeader(int fd, qint64 size, WavLayout& layout) {
  if (!ReadWavLayout(fd, size, layout) || layout.blockAlign <= 0 || !layout.dataIsLast) return {};
  layout.dataBytes = (size - layout.dataOffset) / layout.blockAlign * layout.blockAlign;
  QByteArray header(static_cast<qsizetype>(layout.dataOffset), 0);
  if (!PreadAll(fd, header.data(), static_cast<size_t>(header.size()), 0)) return {};
  if (!SetWavSizes(header.data(), header.size(), header.size() - 8 + layout.dataBytes, layout.dataBytes,
                   layout.frames()))
    return {};
  return header;
}

// Whether the take already has this header and ends after dataBytes of samples.
bool AlreadyMended(int fd, const QByteArray& header, qint64 dataBytes) {
  if (FileSize(fd) != header.size() + dataBytes) return false;
  QByteArray onDisk(header.size(), 0);
  return PreadAll(fd, onDisk.data(), static_cast<size_t>(onDisk.size()), 0) && onDisk == header;
}

// Mends the take in place; a take that needs nothing is left untouched, its modification time with it.
bool WriteHeader(int fd, const QByteArray& header, qint64 dataBytes) {
  if (AlreadyMended(fd, header, dataBytes)) return true;
  return PwriteAll(fd, header.constData(), static_cast<size_t>(header.size()), 0) &&
         ::ftruncate(fd, static_cast<off_t>(header.size() + dataBytes)) == 0 && ::fsync(fd) == 0;
}

TakeIdentity IdentityOf(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return {};
  return {static_cast<quint64>(st.st_dev), static_cast<quint64>(st.st_ino), static_cast<qint64>(st.st_size),
          static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

// Removes a held take's name (while it is still the take's) and then its side file. 0 or errno.
int RemoveHeld(const HeldTake& take) {
  if (!SameFile(take.path, take.fd.get())) return ENOENT;
  if (::unlink(QFile::encodeName(take.path).constData()) != 0) return errno;
  RemoveTakeInfo(take.path);
  return 0;
}

// The mended headers of takes that hold one format; false (errno EINVAL) otherwise.
struct Piece {
  WavLayout layout;
  QByteArray header;
};
bool ReadPieces(const std::vector<HeldTake>& takes, std::vector<Piece>& pieces) {
  for (const HeldTake& t : takes) {
    Piece p;
    p.header = MendedHeader(t.fd.get(), FileSize(t.fd.get()), p.layout);
    if (p.header.isEmpty() || (!pieces.empty() && p.layout.fmt != pieces.front().layout.fmt)) {
      errno = EINVAL;
      return false;
    }
    pieces.push_back(std::move(p));
  }
  return !pieces.empty();
}

std::optional<std::vector<HeldTake>> HoldAll(const QStringList& paths) {
  std::vector<HeldTake> held;
  for (const QString& path : paths) {
    std::optional<HeldTake> t = HoldLostTake(path);
    if (!t) return std::nullopt;
    held.push_back(std::move(*t));
  }
  return held;
}

int SaveHeld(std::vector<HeldTake>& takes, const QString& target, std::vector<TakeLeftBehind>* leftBehind) {
  std::vector<Piece> pieces;
  if (!ReadPieces(takes, pieces)) return errno;
  const QByteArray to = QFile::encodeName(target);
  const mode_t mode = ModeFor(target);  // before the take takes the target's name
  if (takes.size() == 1) {
    const HeldTake& take = takes.front();
    if (take.writable && WriteHeader(take.fd.get(), pieces.front().header, pieces.front().layout.dataBytes) &&
        SameFile(take.path, take.fd.get()) && ::rename(QFile::encodeName(take.path).constData(), to.constData()) == 0) {
      ::fchmod(take.fd.get(), mode);
      ::fsync(take.fd.get());
      SyncFolder(QFileInfo(target).absolutePath());
      RemoveTakeInfo(take.path);
      SyncFolder(QFileInfo(take.path).absolutePath());
      return 0;
    }
  }
  // Another filesystem, a take that cannot be changed where it is, or several takes: a copy with
  // the mended header, written beside the target the way every save writes a new file.
  qint64 dataBytes = 0;
  for (const Piece& p : pieces) dataBytes += p.layout.dataBytes;
  QByteArray header = pieces.front().header;
  if (!SetWavSizes(header.data(), header.size(), header.size() - 8 + dataBytes, dataBytes,
                   dataBytes / pieces.front().layout.blockAlign))
    return EFBIG;
  RemoveDeadLeftovers(QFileInfo(target).absolutePath());
  NewFileBeside out(target);
  if (!out.valid() || !PwriteAll(out.fd(), header.constData(), static_cast<size_t>(header.size()), 0)) return errno;
  off_t at = static_cast<off_t>(header.size());
  for (size_t i = 0; i < takes.size(); ++i) {
    const WavLayout& l = pieces[i].layout;
    if (!CopyRange(takes[i].fd.get(), static_cast<off_t>(l.dataOffset), out.fd(), at, static_cast<off_t>(l.dataBytes)))
      return errno;
    at += static_cast<off_t>(l.dataBytes);
  }
  if (!out.commit()) return errno;
  // The copy is safe on the disk; a take in a folder that cannot be written stays where it is.
  for (const HeldTake& take : takes) {
    const int e = RemoveHeld(take);
    if (e != 0 && e != ENOENT && leftBehind) leftBehind->push_back({take.path, IdentityOf(take.fd.get())});
  }
  return 0;
}

}  // namespace

QStringList LostRecording::paths() const {
  QStringList all;
  for (const LostTake& t : takes) all << t.path;
  return all;
}

qint64 LostRecording::frames() const {
  qint64 all = 0;
  for (const LostTake& t : takes) all += t.usable ? t.frames : 0;
  return all;
}

bool LostRecording::usable() const {
  return std::any_of(takes.begin(), takes.end(), [](const LostTake& t) { return t.usable; });
}

bool IsTakeFileName(const QString& name) {
  static const QRegularExpression kName(QStringLiteral("^~MCI[0-9A-F]{4}\\.TMP$"),
                                        QRegularExpression::CaseInsensitiveOption);
  return kName.match(name).hasMatch();
}

std::optional<HeldTake> HoldLostTake(const QString& path) {
  // Never blocking (a FIFO under a take's name would hold the search for ever) and never following
  // a link; only a regular file of this user's is a take.
  const QByteArray local = QFile::encodeName(path);
  const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
  HeldTake take{path, Fd(::open(local.constData(), O_RDWR | flags)), true, {}};
  if (!take.fd.valid() && (errno == EACCES || errno == EROFS)) {
    take.writable = false;
    take.fd = Fd(::open(local.constData(), O_RDONLY | flags));
  }
  if (!take.fd.valid()) return std::nullopt;
  struct stat st {};
  if (::fstat(take.fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
    errno = EPERM;
    return std::nullopt;
  }
  const std::optional<TakeInfo> info = ReadTakeInfo(path);
  if (::flock(take.fd.get(), LOCK_EX | LOCK_NB) != 0 || (info && RunsElsewhere(info->owner))) {
    errno = EBUSY;
    return std::nullopt;
  }
  if (info) take.info = *info;
  return take;
}

std::vector<LostTake> FindLostTakes(const QStringList& folders, const std::atomic<bool>* stop) {
  std::vector<LostTake> found;
  QStringList seen;
  for (const QString& folder : folders) {
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty() || seen.contains(canonical)) continue;
    seen << canonical;
    // Only names that may be takes are looked at further: a shared temporary folder holds thousands
    // of other files.
    const QDir dir(canonical);
    const QDir::Filters filter = QDir::Files | QDir::Hidden | QDir::System;
    for (const QFileInfo& file : dir.entryInfoList({QStringLiteral("~MCI*.TMP")}, filter, QDir::Name)) {
      if (stop && stop->load()) return found;
      if (!IsTakeFileName(file.fileName())) continue;
      std::optional<HeldTake> held = HoldLostTake(file.filePath());
      if (!held) continue;
      const int fd = held->fd.get();
      LostTake take;
      take.path = file.filePath();
      // When the recording began: the file's birth where the filesystem keeps it, else its last write.
      take.started = file.birthTime().isValid() ? file.birthTime() : file.lastModified();
      WavLayout layout;
      const QByteArray header = MendedHeader(fd, FileSize(fd), layout);
      if (!header.isEmpty()) {
        take.formatTag = layout.formatTag;
        take.channels = layout.channels;
        take.rate = layout.rate;
        take.bitsPerSample = layout.bitsPerSample;
        take.frames = layout.frames();
        take.rf64 = header.startsWith("RF64");
        take.readable = true;
        take.usable = take.frames > 0 && (!held->writable || WriteHeader(fd, header, layout.dataBytes));
      }
      take.identity = IdentityOf(fd);
      take.info = held->info;
      found.push_back(take);
    }
    // Side files left behind by takes that have gone (saved by a rename, or removed by a cleaner of
    // the folder) while their owner has ended; those of takes being created are their owner's.
    for (const QString& name : dir.entryList({QStringLiteral("~MCI*.TMP.vosket")}, filter)) {
      const QString take = dir.filePath(name.chopped(7));
      struct stat st {};
      if (!IsTakeFileName(QFileInfo(take).fileName()) || ::lstat(QFile::encodeName(take).constData(), &st) == 0 ||
          errno != ENOENT)
        continue;
      const std::optional<TakeInfo> info = ReadTakeInfo(take);
      if (info && !RunsElsewhere(info->owner) && !(info->owner == CurrentProcess())) RemoveTakeInfo(take);
    }
  }
  return found;
}

std::vector<LostRecording> GroupLostTakes(std::vector<LostTake> takes) {
  std::vector<LostRecording> recordings;
  auto samePieces = [](const LostTake& a, const LostTake& b) {
    return !a.info.recording.isEmpty() && a.info.recording == b.info.recording && a.readable && b.readable &&
           a.formatTag == b.formatTag && a.channels == b.channels && a.rate == b.rate &&
           a.bitsPerSample == b.bitsPerSample;
  };
  for (LostTake& take : takes) {
    const auto same = std::find_if(recordings.begin(), recordings.end(),
                                   [&](const LostRecording& r) { return samePieces(r.first(), take); });
    if (same != recordings.end()) same->takes.push_back(std::move(take));
    else recordings.push_back({{std::move(take)}});
  }
  for (LostRecording& r : recordings)
    std::stable_sort(r.takes.begin(), r.takes.end(), [](const LostTake& a, const LostTake& b) { return a.info.piece < b.info.piece; });
  std::stable_sort(recordings.begin(), recordings.end(), [](const LostRecording& a, const LostRecording& b) {
    return a.first().started < b.first().started;
  });
  return recordings;
}

int SaveLostTake(const QString& take, const QString& target, TakeIdentity* leftBehind) {
  if (leftBehind) *leftBehind = {};
  std::optional<HeldTake> held = HoldLostTake(take);
  if (!held) return errno;
  return SaveHeldTake(*held, target, leftBehind);
}

int SaveHeldTake(HeldTake& take, const QString& target, TakeIdentity* leftBehind) {
  if (leftBehind) *leftBehind = {};
  if (!SameFile(take.path, take.fd.get())) {
    std::optional<HeldTake> now = HoldLostTake(take.path);
    if (!now) return errno;
    take = std::move(*now);
  }
  std::vector<HeldTake> takes;
  takes.push_back(std::move(take));
  std::vector<TakeLeftBehind> left;
  const int error = SaveHeld(takes, target, &left);
  take = std::move(takes.front());
  if (leftBehind && !left.empty()) *leftBehind = left.front().identity;
  return error;
}

int SaveLostRecording(const QStringList& takes, const QString& target, std::vector<TakeLeftBehind>* leftBehind) {
  std::optional<std::vector<HeldTake>> held = HoldAll(takes);
  if (!held) return errno;
  return SaveHeld(*held, target, leftBehind);
}

int DiscardLostTake(const QString& take) {
  std::optional<HeldTake> held = HoldLostTake(take);
  if (!held) return errno;
  return RemoveHeld(*held);
}

std::optional<HeldTake> JoinLostTakes(const QStringList& takes, const QString& target) {
  std::optional<std::vector<HeldTake>> held = HoldAll(takes);
  std::vector<Piece> pieces;
  if (!held || !ReadPieces(*held, pieces)) return std::nullopt;
  DeviceError error = DeviceError::None;
  std::unique_ptr<TakeFile> joined = TakeFile::Create(QFileInfo(takes.front()).absolutePath(), pieces.front().layout.fmt,
                                                      error, 0, {{}, NewRecordingId(), 0, target});
  if (!joined) {
    errno = EIO;
    return std::nullopt;
  }
  for (size_t i = 0; i < held->size(); ++i) {
    const WavLayout& l = pieces[i].layout;
    if (!joined->appendFrom((*held)[i].fd.get(), static_cast<off_t>(l.dataOffset), l.dataBytes)) {
      const int e = errno;
      joined->discard();
      errno = e;
      return std::nullopt;
    }
  }
  if (!joined->writeSizes() || ::fdatasync(joined->fd()) != 0) {
    const int e = errno;
    joined->discard();
    errno = e;
    return std::nullopt;
  }
  SyncFolder(QFileInfo(joined->path()).absolutePath());
  // The joined take is on the disk: the pieces can go. One that stays is offered again on its own.
  for (const HeldTake& piece : *held) RemoveHeld(piece);
  return HeldTake{joined->path(), joined->releaseFd(), true, joined->info()};
}

OfferLock LockLostTakeOffer(const QString& folder, Fd& lock) {
  const QString lockFile = QDir(folder).filePath(QStringLiteral("vosket-%1-lost-takes.lock").arg(::geteuid()));
  Fd fd(::open(QFile::encodeName(lockFile).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
  struct stat st {};
  if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
    return OfferLock::Unavailable;
  if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return errno == EWOULDBLOCK ? OfferLock::TakenElsewhere : OfferLock::Unavailable;
  lock = std::move(fd);
  return OfferLock::Taken;
}
