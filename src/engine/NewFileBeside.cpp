// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/NewFileBeside.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {
// The process's umask, read without changing it (umask() would change it for every thread a moment).
mode_t CurrentUmask() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (status.open(QIODevice::ReadOnly)) {
    for (const QByteArray& line : status.readAll().split('\n')) {
      bool ok = false;
      if (line.startsWith("Umask:")) {
        // The field is octal: "0022" gives 18 decimal, which is 022.
        const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
        if (ok) return static_cast<mode_t>(mask);
      }
    }
  }
  // Only reached when /proc gave no mask; reading it this way means setting one and putting the
  // old one back.
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

constexpr char kLeftoverPrefix[] = ".~vosket-";
constexpr char kLeftoverSuffix[] = ".saving";

// When a process started, in clock ticks since boot (the 22nd field of /proc/<pid>/stat).
std::optional<unsigned long long> StartTicks(pid_t pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray line = stat.readAll();
  // The name in parentheses may hold blanks and parentheses: the fields count from its end.
  const qsizetype nameEnd = line.lastIndexOf(')');
  if (nameEnd < 0) return std::nullopt;
  const QList<QByteArray> fields = line.mid(nameEnd + 2).split(' ');
  constexpr int kStartField = 22 - 3;  // pid and name come before the state, the third field
  if (fields.size() <= kStartField) return std::nullopt;
  bool ok = false;
  const unsigned long long ticks = fields[kStartField].toULongLong(&ok);
  return ok ? std::optional(ticks) : std::nullopt;
}

struct LeftoverName {
  pid_t pid = 0;
  unsigned long long started = 0;
};

// The process a name of HiddenName's form names, or nothing for any other name.
std::optional<LeftoverName> ParseLeftoverName(const char* name) {
  const size_t length = std::strlen(name);
  constexpr size_t kPrefix = sizeof(kLeftoverPrefix) - 1, kSuffix = sizeof(kLeftoverSuffix) - 1;
  if (length <= kPrefix + kSuffix || std::strncmp(name, kLeftoverPrefix, kPrefix) != 0 ||
      std::strcmp(name + length - kSuffix, kLeftoverSuffix) != 0)
    return std::nullopt;
  const QList<QByteArray> parts = QByteArray(name + kPrefix, static_cast<qsizetype>(length - kPrefix - kSuffix)).split('-');
  if (parts.size() != 3 || parts[2].size() != 6) return std::nullopt;
  const auto digits = [](const QByteArray& b) {
    return !b.isEmpty() && std::all_of(b.begin(), b.end(), [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)); });
  };
  if (!digits(parts[0]) || !digits(parts[1]) ||
      !std::all_of(parts[2].begin(), parts[2].end(), [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)); }))
    return std::nullopt;
  bool pidOk = false, startOk = false;
  const int pid = parts[0].toInt(&pidOk);
  const unsigned long long started = parts[1].toULongLong(&startOk);
  if (!pidOk || !startOk || pid <= 0) return std::nullopt;
  return LeftoverName{static_cast<pid_t>(pid), started};
}

// Whether the process that named a file has ended: no process has its id, or the one that has
// it now started at another time.
bool OwnerHasEnded(const LeftoverName& owner) {
  if (owner.pid == ::getpid()) return false;
  if (::kill(owner.pid, 0) != 0 && errno == ESRCH) return true;
  const std::optional<unsigned long long> started = StartTicks(owner.pid);
  return started && *started != owner.started;
}

// Whether name in the folder dirFd is what a killed save leaves: a regular file of this user (not
// a link to one), empty or beginning as every file a save writes, with a RIFF or RF64 WAVE head.
bool HoldsOnlyASave(int dirFd, const char* name) {
  Fd f(::openat(dirFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat st {};
  if (!f.valid() || ::fstat(f.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) return false;
  if (st.st_size == 0) return true;
  char head[12];
  if (st.st_size < 12 || !PreadAll(f.get(), head, sizeof head, 0)) return false;
  return (std::memcmp(head, "RIFF", 4) == 0 || std::memcmp(head, "RF64", 4) == 0) && std::memcmp(head + 8, "WAVE", 4) == 0;
}

}  // namespace

mode_t ModeFor(const QString& target) {
  struct stat st {};
  if (::stat(target.toLocal8Bit().constData(), &st) == 0) return st.st_mode & 07777;
  // With a umask of 022 this gives 0644.
  return 0666 & ~CurrentUmask();
}

void TakeOwnerAndModeOf(int fd, const QString& target) {
  struct stat st {};
  // The owner first: a change of owner clears the set-user and set-group bits of the mode.
  if (::stat(target.toLocal8Bit().constData(), &st) == 0 && ::fchown(fd, st.st_uid, st.st_gid) != 0 &&
      ::fchown(fd, static_cast<uid_t>(-1), st.st_gid) != 0) {
    // Neither the owner nor the group could be given: the new file stays this user's.
  }
  ::fchmod(fd, ModeFor(target));
}

QByteArray HiddenName(const QString& folder) {
  static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  const pid_t self = ::getpid();
  QByteArray name = folder.toLocal8Bit() + '/' + kLeftoverPrefix + QByteArray::number(self) + '-' +
                    QByteArray::number(StartTicks(self).value_or(0)) + '-';
  for (int i = 0; i < 6; ++i) name += kChars[QRandomGenerator::global()->bounded(62)];
  return name + kLeftoverSuffix;
}

void RemoveDeadLeftovers(const QString& folder) {
  DIR* dir = ::opendir(folder.toLocal8Bit().constData());
  if (!dir) return;
  while (const dirent* e = ::readdir(dir)) {
    const std::optional<LeftoverName> owner = ParseLeftoverName(e->d_name);
    if (!owner || !OwnerHasEnded(*owner) || !HoldsOnlyASave(::dirfd(dir), e->d_name)) continue;
    ::unlinkat(::dirfd(dir), e->d_name, 0);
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
}

NewFileBeside::~NewFileBeside() {
  if (!path_.isEmpty()) ::unlink(path_.constData());
}

bool NewFileBeside::commit() {
  // Private to this user while it is written, so that what a killed save leaves is its own to
  // remove; the target's owner, group and mode once it is whole.
  TakeOwnerAndModeOf(fd_.get(), target_);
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
