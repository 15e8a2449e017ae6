#include "engine/TakeFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QRandomGenerator>
#include <cerrno>

#include "engine/MciErrors.h"
#include "engine/WavLayout.h"

int WriteErrorCode(int err) {
  return err == ENOSPC || err == EDQUOT || err == EFBIG ? mci::kDiskFull : mci::kFileNotSaved;
}

std::unique_ptr<TakeFile> TakeFile::Create(const QString& folder, const QByteArray& fmt, int& error) {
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
  const QByteArray header = SimpleWavHeader(fmt, 0);
  take->header_ = header.size();
  if (!PwriteAll(take->fd(), header.constData(), static_cast<size_t>(header.size()), 0)) {
    error = WriteErrorCode(errno);
    ::unlink(take->path_.toLocal8Bit().constData());
    return nullptr;
  }
  error = mci::kNoError;
  return take;
}

bool TakeFile::append(const char* bytes, size_t n) {
  if (!PwriteAll(fd(), bytes, n, static_cast<off_t>(header_ + data_))) return false;
  data_ += static_cast<qint64>(n);
  return true;
}

bool TakeFile::writeSizes() {
  char riff[4], data[4];
  PutLe32(riff, static_cast<quint32>(std::min(kRiffMax, header_ - 8 + data_)));
  PutLe32(data, static_cast<quint32>(std::min(kRiffMax, data_)));
  return PwriteAll(fd(), riff, 4, 4) && PwriteAll(fd(), data, 4, static_cast<off_t>(header_ - 4));
}
