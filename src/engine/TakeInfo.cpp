// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/TakeInfo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QList>
#include <QRandomGenerator>
#include <cerrno>

#include "platform/PosixFile.h"

namespace {
constexpr char kSuffix[] = ".vosket";
constexpr char kFirstLine[] = "vosket take 1";
constexpr qint64 kLargest = 64 * 1024;  // a side file is a few lines; anything larger is no side file

// A small regular file of this user's, read whole without blocking on a FIFO or following a link.
std::optional<QByteArray> ReadOwnSmallFile(const QByteArray& path) {
  // Without O_NONBLOCK, opening a FIFO would wait for a writer. The checks use fstat on the open
  // descriptor, so they hold for the very file that is read, even if the name is given to another
  // meanwhile.
  Fd fd(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
  struct stat st {};
  if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
      st.st_size > kLargest)
    return std::nullopt;
  QByteArray bytes(static_cast<qsizetype>(st.st_size), 0);
  if (!PreadAll(fd.get(), bytes.data(), static_cast<size_t>(bytes.size()), 0)) return std::nullopt;
  return bytes;
}

QByteArray ReadProcFile(const QByteArray& path) {
  Fd fd(::open(path.constData(), O_RDONLY | O_CLOEXEC));
  if (!fd.valid()) return {};
  // Files in /proc report a size of 0, so the length cannot come from fstat as above; one read
  // into a fixed buffer takes at most 4096 bytes.
  QByteArray bytes(4096, 0);
  const ssize_t n = ::read(fd.get(), bytes.data(), static_cast<size_t>(bytes.size()));
  return n > 0 ? bytes.left(n) : QByteArray();
}

// Field 22 of /proc/<pid>/stat, the process's start; 0 when there is no such process. The command
// name (field 2, in brackets) may hold spaces and brackets itself: the fields after it are counted
// from its last closing bracket.
quint64 StartTicksOf(qint64 pid) {
  const QByteArray stat = ReadProcFile("/proc/" + QByteArray::number(pid) + "/stat");
  const qsizetype close = stat.lastIndexOf(')');
  if (close < 0) return 0;
  // simplified() drops the space after the bracket, which would otherwise give an empty first
  // field and shift the rest. For "7 (a) b) S 1 ..." the list starts at "S", field 3, so field 22
  // is at index 22 - 3 = 19.
  const QList<QByteArray> fields = stat.mid(close + 1).simplified().split(' ');
  return fields.size() > 19 ? fields[19].toULongLong() : 0;  // fields[0] is field 3
}

// The newline at the end must go: the id is written as one line of the side file and compared with
// what is read back from it.
QByteArray BootId() { return ReadProcFile("/proc/sys/kernel/random/boot_id").trimmed(); }
}  // namespace

TakeOwner ProcessById(qint64 pid) { return {pid, StartTicksOf(pid), BootId()}; }

const TakeOwner& CurrentProcess() {
  static const TakeOwner self = ProcessById(::getpid());
  return self;
}

bool RunsElsewhere(const TakeOwner& owner) {
  if (owner.pid <= 0 || owner.bootId.isEmpty() || owner == CurrentProcess()) return false;
  if (owner.bootId != CurrentProcess().bootId) return false;  // the machine has started again since
  // An id given out again shows a different start: with 5000 recorded and 9000 found, the owner
  // has ended.
  return StartTicksOf(owner.pid) == owner.startTicks;
}

QByteArray NewRecordingId() {
  // Padded to a fixed 16 digits, so 0x1f becomes 000000000000001f.
  return QByteArray::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, '0');
}

QString TakeInfoPath(const QString& take) { return take + QLatin1String(kSuffix); }

bool WriteTakeInfo(const QString& take, const TakeInfo& info) {
  // One key and value per line. Percent-encoding turns a newline in the target's name into %0A, so
  // it cannot break the lines; the boot and recording ids go in as they are and must hold none.
  const QByteArray text = QByteArray(kFirstLine) + "\npid " + QByteArray::number(info.owner.pid) + "\nstarted " +
                          QByteArray::number(info.owner.startTicks) + "\nboot " + info.owner.bootId + "\nrecording " +
                          info.recording + "\npiece " + QByteArray::number(info.piece) + "\ntarget " +
                          QFile::encodeName(info.target).toPercentEncoding("/") + "\n";
  const QByteArray path = QFile::encodeName(TakeInfoPath(take));
  // O_EXCL makes a name already in use fail with EEXIST, on which TakeFile::Create tries another
  // name.
  Fd fd(::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!fd.valid()) return false;
  if (PwriteAll(fd.get(), text.constData(), static_cast<size_t>(text.size()), 0)) return true;
  // unlink may change errno, from which TakeFile::Create tells a full disk from other failures.
  const int err = errno;
  ::unlink(path.constData());
  errno = err;
  return false;
}

std::optional<TakeInfo> ReadTakeInfo(const QString& take) {
  const std::optional<QByteArray> text = ReadOwnSmallFile(QFile::encodeName(TakeInfoPath(take)));
  if (!text) return std::nullopt;
  const QList<QByteArray> lines = text->split('\n');
  if (lines.isEmpty() || lines[0] != kFirstLine) return std::nullopt;
  TakeInfo info;
  bool ok = true;
  // Unknown keys are passed over, as is the empty line after the last newline, and a missing key
  // leaves its field's default. A number that does not parse rejects the whole file.
  for (const QByteArray& line : lines.mid(1)) {
    const qsizetype space = line.indexOf(' ');
    const QByteArray key = line.left(space), value = space < 0 ? QByteArray() : line.mid(space + 1);
    bool good = true;
    if (key == "pid") info.owner.pid = value.toLongLong(&good);
    else if (key == "started") info.owner.startTicks = value.toULongLong(&good);
    else if (key == "boot") info.owner.bootId = value;
    else if (key == "recording") info.recording = value;
    else if (key == "piece") info.piece = value.toInt(&good);
    else if (key == "target") info.target = QFile::decodeName(QByteArray::fromPercentEncoding(value));
    ok = ok && good;
  }
  if (!ok) return std::nullopt;
  return info;
}

void RemoveTakeInfo(const QString& take) { ::unlink(QFile::encodeName(TakeInfoPath(take)).constData()); }

void RemoveOwnTakeInfo(const QString& take) {
  const std::optional<TakeInfo> info = ReadTakeInfo(take);
  // By now the side file under this name may tell of another process's take, so one that cannot be
  // read or names another owner stays.
  if (info && info->owner == CurrentProcess()) RemoveTakeInfo(take);
}
