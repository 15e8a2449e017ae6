#include "engine/TakeFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>

#include "engine/DeviceError.h"
#include "wav/LittleEndian.h"
#include "wav/WavWriter.h"

int WriteErrorCode(int err) {
  return err == ENOSPC || err == EDQUOT || err == EFBIG ? mci::kDiskFull : mci::kFileNotSaved;
}

std::unique_ptr<TakeFile> TakeFile::Create(const QString& folder, const QByteArray& fmt, int& error,
                                           qint64 startBytes) {
  static const char kChars[] = "0123456789ABCDEF";
  auto take = std::unique_ptr<TakeFile>(new TakeFile);
  for (int attempt = 0; attempt < 100; ++attempt) {
    QString name = QStringLiteral("~MCI");
    for (int i = 0; i < 4; ++i) name += QLatin1Char(kChars[QRandomGenerator::global()->bounded(16)]);
    name += QStringLiteral(".TMP");
    take->path_ = QDir(folder).filePath(name);
    take->fd_ = OpenFile(take->path_, O_RDWR | O_CREAT | O_EXCL, 0600);
    if (take->fd_.valid() || errno != EEXIST) break;
  }
  if (!take->fd_.valid()) {
    error = WriteErrorCode(errno);
    return nullptr;
  }
  // The lock marks the take as this process's own: the kernel drops it when the last descriptor
  // of this open file closes, however the process ends, so the recovery at a later start can tell
  // a lost take from one that a living program is still recording into.
  ::flock(take->fd(), LOCK_EX | LOCK_NB);
  take->header_ = GrowableWavHeader(fmt);
  take->blockAlign_ = fmt.size() >= 14 ? std::max(1, int{le::Read16(fmt.constData() + 12)}) : 1;
  take->data_ = startBytes;
  const QByteArray& header = take->header_;
  if (!PwriteAll(take->fd(), header.constData(), static_cast<size_t>(header.size()), 0) ||
      (startBytes > 0 && (::ftruncate(take->fd(), static_cast<off_t>(header.size() + startBytes)) != 0 ||
                          !take->writeSizes()))) {
    error = WriteErrorCode(errno);
    ::unlink(take->path_.toLocal8Bit().constData());
    return nullptr;
  }
  error = mci::kNoError;
  return take;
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
