// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/KeptRecord.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <cerrno>
#include <optional>

#include "engine/KeptVersion.h"
#include "engine/TakeInfo.h"
#include "platform/PosixFile.h"

namespace {
// Names kept files, lists them in a text record, and deletes what ended processes left.
// KeptRecord::write stores the owner and files line by line; RemoveKeptVersionsOfEndedProcesses
// reads those lines back through ReadOwnRecord and ParseRecord, and hands the files of ended
// owners to RemoveKeptFile. A kept file that is linked is recorded first, so a kill between the
// two steps leaves a record of a missing file, which is skipped, rather than a file no record
// names.
constexpr char kPrefix[] = ".~vosket-";
constexpr char kSuffix[] = ".kept";
constexpr char kFirstLine[] = "vosket kept 1";
constexpr qint64 kLargestRecord = 64 * 1024;

// Shared by kept files and records; atomic, so two threads cannot draw the same number.
std::atomic<quint64> counter{0};

// A pid can be used again after its process ends; the start ticks keep the names of the two
// processes apart.
QByteArray OwnerPart() {
  const TakeOwner& self = CurrentProcess();
  return QByteArray::number(self.pid) + '-' + QByteArray::number(self.startTicks);
}

bool IsKeptFileName(const QByteArray& path) {
  const QByteArray name = path.mid(path.lastIndexOf('/') + 1);
  return name.startsWith(kPrefix) && name.endsWith(kSuffix) && !name.contains('/');
}

// A small regular file of this user's, read whole without blocking on a FIFO or following a link.
std::optional<QByteArray> ReadOwnRecord(int dirFd, const char* name) {
  Fd fd(::openat(dirFd, name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
  struct stat st {};
  // Checked on the open descriptor, so the answers hold for the very file that is read. The size
  // limit comes before the buffer is allocated.
  if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
      st.st_size > kLargestRecord)
    return std::nullopt;
  QByteArray bytes(static_cast<qsizetype>(st.st_size), 0);
  if (!PreadAll(fd.get(), bytes.data(), static_cast<size_t>(bytes.size()), 0)) return std::nullopt;
  return bytes;
}

struct Record {
  TakeOwner owner;
  std::vector<KeptFile> files;
};

// One malformed or unknown line rejects the whole record, so files are never removed on a
// half-understood one. Empty lines pass, because the final newline makes split yield an empty last
// element.
std::optional<Record> ParseRecord(const QByteArray& text) {
  const QList<QByteArray> lines = text.split('\n');
  if (lines.isEmpty() || lines[0] != kFirstLine) return std::nullopt;
  Record r;
  for (const QByteArray& line : lines.mid(1)) {
    const QList<QByteArray> f = line.split(' ');
    bool ok = true;
    if (f[0] == "pid" && f.size() == 2) r.owner.pid = f[1].toLongLong(&ok);
    else if (f[0] == "started" && f.size() == 2) r.owner.startTicks = f[1].toULongLong(&ok);
    else if (f[0] == "boot" && f.size() == 2) r.owner.bootId = f[1];
    else if (f[0] == "file" && f.size() == 4) {
      // Each conversion has its own flag, since the second would overwrite a failure of the first.
      bool okDevice = false, okInode = false;
      r.files.push_back({QByteArray::fromPercentEncoding(f[3]), f[1].toULongLong(&okDevice), f[2].toULongLong(&okInode)});
      ok = okDevice && okInode;
    } else if (!line.isEmpty()) ok = false;
    if (!ok) return std::nullopt;
  }
  // The pid must have been given: nobody could tell whether the owner still runs without it.
  if (r.owner.pid <= 0) return std::nullopt;
  return r;
}
}  // namespace

// Process 812 started at tick 90455, on its third number, gets ".~vosket-812-90455-3.kept". The
// name is not reserved; callers try another on EEXIST.
QByteArray KeptFileName(const QString& folder) {
  return QFile::encodeName(folder) + '/' + kPrefix + OwnerPart() + '-' + QByteArray::number(++counter) + kSuffix;
}

QString KeptRecordFolder() {
  QString state = qEnvironmentVariable("XDG_STATE_HOME");
  if (state.isEmpty() || QDir::isRelativePath(state)) state = QDir::homePath() + QStringLiteral("/.local/state");
  return state + QStringLiteral("/vosket/kept");
}

KeptRecord::~KeptRecord() {
  if (!path_.isEmpty()) ::unlink(path_.constData());
}

bool KeptRecord::write(const std::vector<KeptFile>& files) {
  const QString folder = KeptRecordFolder();
  // path_ stays empty when the folder cannot be made, so the next call tries again.
  if (path_.isEmpty()) {
    if (!QDir().mkpath(folder)) return false;
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    path_ = QFile::encodeName(folder) + '/' + OwnerPart() + '-' + QByteArray::number(++counter) + ".record";
  }
  const TakeOwner& self = CurrentProcess();
  QByteArray text = QByteArray(kFirstLine) + "\npid " + QByteArray::number(self.pid) + "\nstarted " +
                    QByteArray::number(self.startTicks) + "\nboot " + self.bootId + "\n";
  // Percent encoding turns a space into %20 and a newline into %0A, so a path stays one field on
  // one line.
  for (const KeptFile& f : files)
    text += "file " + QByteArray::number(f.device) + ' ' + QByteArray::number(f.inode) + ' ' +
            f.path.toPercentEncoding("/") + '\n';
  const QByteArray fresh = path_ + ".new";
  Fd fd(::open(fresh.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
  // The bytes are synced before the rename, and a failure up to there leaves the previous record
  // in place.
  if (!fd.valid() || !PwriteAll(fd.get(), text.constData(), static_cast<size_t>(text.size()), 0) ||
      ::fsync(fd.get()) != 0 || ::rename(fresh.constData(), path_.constData()) != 0) {
    // unlink may change errno, which the caller reads.
    const int err = errno;
    ::unlink(fresh.constData());
    errno = err;
    return false;
  }
  SyncFolder(folder);
  return true;
}

void RemoveKeptFile(const KeptFile& file) {
  if (!IsKeptFileName(file.path)) return;
  const qsizetype slash = file.path.lastIndexOf('/');
  // A file directly under the root has its slash at 0, where left(0) would give an empty folder.
  const QByteArray folder = slash <= 0 ? QByteArray("/") : file.path.left(slash);
  Fd dir(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  const QByteArray name = file.path.mid(slash + 1);
  struct stat st {};
  if (!dir.valid() || ::fstatat(dir.get(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return;
  // The name may since have gone to another file; device and inode must both match.
  if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || static_cast<quint64>(st.st_dev) != file.device ||
      static_cast<quint64>(st.st_ino) != file.inode)
    return;
  ::unlinkat(dir.get(), name.constData(), 0);
}

void RemoveKeptVersionsOfEndedProcesses() {
  const QByteArray folder = QFile::encodeName(KeptRecordFolder());
  DIR* dir = ::opendir(folder.constData());
  if (!dir) return;
  while (const dirent* e = ::readdir(dir)) {
    const QByteArray name(e->d_name);
    // A record, or one being rewritten when its process was killed.
    if (!name.endsWith(".record") && !name.endsWith(".record.new")) continue;
    const std::optional<QByteArray> text = ReadOwnRecord(::dirfd(dir), e->d_name);
    const std::optional<Record> record = text ? ParseRecord(*text) : std::nullopt;
    if (!record || record->owner == CurrentProcess() || RunsElsewhere(record->owner)) continue;
    // Files go before their record, so a kill in between leaves the record for the next start.
    for (const KeptFile& f : record->files) RemoveKeptFile(f);
    ::unlinkat(::dirfd(dir), e->d_name, 0);
  }
  ::closedir(dir);
}
