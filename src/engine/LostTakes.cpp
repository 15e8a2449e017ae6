#include "engine/LostTakes.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>

#include "engine/NewFileBeside.h"
#include "platform/PosixFile.h"
#include "wav/RiffReader.h"
#include "wav/WavWriter.h"

namespace {

// Opens a take and takes its owner lock: for writing where the take allows it, else for reading.
// Invalid, errno EBUSY, when a living process holds the lock.
Fd OpenUnowned(const QString& path, bool& writable) {
  writable = true;
  Fd fd = OpenFile(path, O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (!fd.valid() && (errno == EACCES || errno == EROFS)) {
    writable = false;
    fd = OpenFile(path, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  }
  if (!fd.valid()) return fd;
  if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
    errno = EBUSY;
    return Fd();
  }
  return fd;
}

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

}  // namespace

bool IsTakeFileName(const QString& name) {
  static const QRegularExpression kName(QStringLiteral("^~MCI[0-9A-F]{4}\\.TMP$"),
                                        QRegularExpression::CaseInsensitiveOption);
  return kName.match(name).hasMatch();
}

std::vector<LostTake> FindLostTakes(const QStringList& folders) {
  std::vector<LostTake> found;
  QStringList seen;
  for (const QString& folder : folders) {
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty() || seen.contains(canonical)) continue;
    seen << canonical;
    // Only names that may be takes are looked at further: a shared temporary folder holds thousands
    // of other files.
    const QFileInfoList files = QDir(canonical).entryInfoList({QStringLiteral("~MCI*.TMP")},
                                                              QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& file : files) {
      if (!IsTakeFileName(file.fileName()) || file.isSymLink()) continue;
      bool writable = false;
      Fd fd = OpenUnowned(file.filePath(), writable);
      if (!fd.valid()) continue;
      LostTake take;
      take.path = file.filePath();
      // When the recording began: the file's birth where the filesystem keeps it, else its last write.
      take.started = file.birthTime().isValid() ? file.birthTime() : file.lastModified();
      WavLayout layout;
      const QByteArray header = MendedHeader(fd.get(), FileSize(fd.get()), layout);
      if (!header.isEmpty()) {
        take.formatTag = layout.formatTag;
        take.channels = layout.channels;
        take.rate = layout.rate;
        take.bitsPerSample = layout.bitsPerSample;
        take.frames = layout.frames();
        take.rf64 = header.startsWith("RF64");
        take.usable = take.frames > 0 && (!writable || WriteHeader(fd.get(), header, layout.dataBytes));
      }
      take.identity = IdentityOf(fd.get());
      found.push_back(take);
    }
  }
  return found;
}

int SaveLostTake(const QString& take, const QString& target, TakeIdentity* leftBehind) {
  if (leftBehind) *leftBehind = {};
  bool writable = false;
  Fd in = OpenUnowned(take, writable);
  if (!in.valid()) return errno;
  WavLayout layout;
  const QByteArray header = MendedHeader(in.get(), FileSize(in.get()), layout);
  if (header.isEmpty()) return EINVAL;
  const QByteArray from = QFile::encodeName(take);
  const QByteArray to = QFile::encodeName(target);
  const mode_t mode = ModeFor(target);  // before the take takes the target's name
  if (writable && WriteHeader(in.get(), header, layout.dataBytes) && ::rename(from.constData(), to.constData()) == 0) {
    ::fchmod(in.get(), mode);
    ::fsync(in.get());
    SyncFolder(QFileInfo(target).absolutePath());
    SyncFolder(QFileInfo(take).absolutePath());
    return 0;
  }
  // Another filesystem, or a take that cannot be changed where it is: a copy with the mended
  // header, written beside the target the way every save writes a new file.
  RemoveDeadLeftovers(QFileInfo(target).absolutePath());
  NewFileBeside out(target);
  if (!out.valid()) return errno;
  if (!PwriteAll(out.fd(), header.constData(), static_cast<size_t>(header.size()), 0) ||
      !CopyRange(in.get(), static_cast<off_t>(header.size()), out.fd(), static_cast<off_t>(header.size()),
                 static_cast<off_t>(layout.dataBytes)) ||
      !out.commit()) {
    return errno;
  }
  // The copy is safe on the disk; a take in a folder that cannot be written stays where it is.
  if (::unlink(from.constData()) != 0 && errno != ENOENT && leftBehind) *leftBehind = IdentityOf(in.get());
  return 0;
}

int DiscardLostTake(const QString& take) {
  bool writable = false;
  Fd fd = OpenUnowned(take, writable);
  if (!fd.valid()) return errno;
  return ::unlink(QFile::encodeName(take).constData()) == 0 ? 0 : errno;
}
