#include "engine/NewFileBeside.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {
// The process's umask, read without changing it (umask() would change it for every thread a moment).
mode_t CurrentUmask() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (status.open(QIODevice::ReadOnly)) {
    for (const QByteArray& line : status.readAll().split('\n')) {
      bool ok = false;
      if (line.startsWith("Umask:")) {
        const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
        if (ok) return static_cast<mode_t>(mask);
      }
    }
  }
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

}  // namespace

mode_t ModeFor(const QString& target) {
  struct stat st {};
  if (::stat(target.toLocal8Bit().constData(), &st) == 0) return st.st_mode & 07777;
  return 0666 & ~CurrentUmask();
}

void TakeOwnerAndModeOf(int fd, const QString& target) {
  struct stat st {};
  // The owner first: a change of owner clears the set-user and set-group bits of the mode.
  if (::stat(target.toLocal8Bit().constData(), &st) == 0 && ::fchown(fd, st.st_uid, st.st_gid) != 0)
    (void)::fchown(fd, static_cast<uid_t>(-1), st.st_gid);
  ::fchmod(fd, ModeFor(target));
}

QByteArray HiddenName(const QString& folder) {
  static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  QByteArray name = (folder + QStringLiteral("/.~vosket-%1-").arg(::getpid())).toLocal8Bit();
  for (int i = 0; i < 6; ++i) name += kChars[QRandomGenerator::global()->bounded(62)];
  return name;
}

void RemoveDeadLeftovers(const QString& folder) {
  DIR* dir = ::opendir(folder.toLocal8Bit().constData());
  if (!dir) return;
  constexpr size_t kPrefix = sizeof(".~vosket-") - 1;
  while (const dirent* e = ::readdir(dir)) {
    const char* name = e->d_name;
    if (std::strncmp(name, ".~vosket-", kPrefix) != 0 || !std::isdigit(static_cast<unsigned char>(name[kPrefix])))
      continue;
    char* end = nullptr;
    errno = 0;
    const long pid = std::strtol(name + kPrefix, &end, 10);
    if (*end != '-' || errno != 0 || pid <= 0 || pid == ::getpid()) continue;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) ::unlinkat(::dirfd(dir), name, 0);
  }
  ::closedir(dir);
}

NewFileBeside::NewFileBeside(const QString& target)
    : target_(target), folder_(QFileInfo(target).absolutePath()) {
  if (::access("/proc/self/fd", X_OK) == 0)  // linkat needs it to give the file a name
    fd_ = Fd(::open(folder_.toLocal8Bit().constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
  for (int attempt = 0; attempt < 100 && !fd_.valid(); ++attempt) {
    path_ = HiddenName(folder_);
    fd_ = OpenFile(QString::fromLocal8Bit(path_), O_RDWR | O_CREAT | O_EXCL, 0600);
    if (!fd_.valid()) {
      path_.clear();
      if (errno != EEXIST) break;
    }
  }
  if (fd_.valid()) TakeOwnerAndModeOf(fd_.get(), target);
}

NewFileBeside::~NewFileBeside() {
  if (!path_.isEmpty()) ::unlink(path_.constData());
}

bool NewFileBeside::commit() {
  if (::fsync(fd_.get()) != 0) return false;
  // An unnamed file is linked in under a hidden name first: a link cannot replace the target.
  const QByteArray proc = "/proc/self/fd/" + QByteArray::number(fd_.get());
  for (int attempt = 0; attempt < 100 && path_.isEmpty(); ++attempt) {
    const QByteArray name = HiddenName(folder_);
    if (::linkat(AT_FDCWD, proc.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0) path_ = name;
    else if (errno != EEXIST) return false;
  }
  if (path_.isEmpty()) return false;
  fd_.reset();
  if (::rename(path_.constData(), target_.toLocal8Bit().constData()) != 0) return false;
  path_.clear();
  SyncFolder(folder_);
  return true;
}
