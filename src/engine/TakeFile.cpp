// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/TakeFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>

#include "engine/DeviceError.h"
#include "engine/NewFileBeside.h"
#include "engine/SafeSave.h"
#include "wav/LittleEndian.h"
#include "wav/WavWriter.h"

DeviceError WriteErrorCode(int err) {
  return err == ENOSPC || err == EDQUOT || err == EFBIG ? DeviceError::DiskFull : DeviceError::FileNotSaved;
}

namespace {
// The name a take is given: "~MCI", four hexadecimal digits, ".TMP".
QString NewTakeName() {
  static const char kChars[] = "0123456789ABCDEF";
  QString name = QStringLiteral("~MCI");
  for (int i = 0; i < 4; ++i) name += QLatin1Char(kChars[QRandomGenerator::global()->bounded(16)]);
  return name + QStringLiteral(".TMP");
}
}  // namespace

std::unique_ptr<TakeFile> TakeFile::Create(const QString& folder, const QByteArray& fmt, DeviceError& error,
                                           qint64 startBytes, TakeInfo info) {
  auto take = std::unique_ptr<TakeFile>(new TakeFile);
  // Set up unnamed, or under a hidden name where the filesystem has no unnamed files: the search
  // for lost takes cannot see it until it is locked and told by its side file.
  QByteArray building;
  if (::access("/proc/self/fd", X_OK) == 0)  // linkat needs it to give the file a name
    take->fd_ = Fd(::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
  for (int attempt = 0; attempt < 100 && !take->fd_.valid(); ++attempt) {
    building = HiddenName(folder);
    take->fd_ = Fd(::open(building.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (take->fd_.valid()) break;
    const int err = errno;
    building.clear();
    errno = err;
    if (err != EEXIST) break;
  }
  if (!take->fd_.valid()) {
    error = WriteErrorCode(errno);
    return nullptr;
  }
  auto fail = [&](DeviceError failure) {
    if (!building.isEmpty()) ::unlink(building.constData());
    error = failure;
    return nullptr;
  };
  // The lock marks the take as this process's own: the kernel drops it when the last descriptor
  // of this open file closes, however the process ends, so the recovery at a later start can tell
  // a lost take from one that a living program is still recording into. Without it that could not
  // be told, and the recording does not start.
  if (::flock(take->fd(), LOCK_EX | LOCK_NB) != 0) return fail(DeviceError::TakeNotLocked);
  take->header_ = GrowableWavHeader(fmt);
  take->blockAlign_ = fmt.size() >= 14 ? std::max(1, int{le::Read16(fmt.constData() + 12)}) : 1;
  take->data_ = startBytes;
  const QByteArray& header = take->header_;
  if (!PwriteAll(take->fd(), header.constData(), static_cast<size_t>(header.size()), 0) ||
      (startBytes > 0 && (::ftruncate(take->fd(), static_cast<off_t>(header.size() + startBytes)) != 0 ||
                          !take->writeSizes())))
    return fail(WriteErrorCode(errno));
  // The side file first, then the take's name: a take that can be found can be told.
  take->info_ = std::move(info);
  take->info_.owner = CurrentProcess();
  const QByteArray proc = "/proc/self/fd/" + QByteArray::number(take->fd());
  bool named = false;
  for (int attempt = 0; attempt < 100 && !named; ++attempt) {
    take->path_ = QDir(folder).filePath(NewTakeName());
    if (!WriteTakeInfo(take->path_, take->info_)) {
      if (errno == EEXIST) continue;
      return fail(WriteErrorCode(errno));
    }
    const QByteArray to = QFile::encodeName(take->path_);
    named = (building.isEmpty() ? ::linkat(AT_FDCWD, proc.constData(), AT_FDCWD, to.constData(), AT_SYMLINK_FOLLOW)
                                : ::link(building.constData(), to.constData())) == 0;
    if (named) break;
    const int err = errno;
    RemoveTakeInfo(take->path_);
    if (err != EEXIST) return fail(WriteErrorCode(err));
  }
  if (!named) return fail(DeviceError::FileNotSaved);
  if (!building.isEmpty()) ::unlink(building.constData());
  error = DeviceError::None;
  return take;
}

void TakeFile::discard() {
  if (fd_.valid()) RemoveTakeName(path_, fd_.get());
}

void RemoveTakeName(const QString& path, int fd) {
  if (SameFile(path, fd)) ::unlink(QFile::encodeName(path).constData());
  RemoveOwnTakeInfo(path);
}

bool TakeFile::appendFrom(int in, off_t at, qint64 n) {
  if (!CopyRange(in, at, fd(), static_cast<off_t>(headerBytes() + data_), static_cast<off_t>(n))) return false;
  data_ += n / blockAlign_ * blockAlign_;
  return true;
}

bool TakeFile::append(const char* bytes, size_t n) {
  // A write cut short by a full disk keeps the whole frames that did reach the file.
  size_t written = 0;
  const bool ok = PwriteAll(fd(), bytes, n, static_cast<off_t>(headerBytes() + data_), &written);
  data_ += static_cast<qint64>(written) / blockAlign_ * blockAlign_;
  return ok;
}

bool TakeFile::writeSizes() {
  // The form, the ds64 chunk and both sizes with one write of the header, which lies within the
  // first page, so that a kill cannot leave one old and one new, nor half of the switch to RF64.
  SetWavSizes(header_.data(), header_.size(), header_.size() - 8 + data_, data_, data_ / blockAlign_);
  return PwriteAll(fd(), header_.constData(), static_cast<size_t>(header_.size()), 0);
}
