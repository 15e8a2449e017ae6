// SPDX-License-Identifier: GPL-3.0-or-later
#include "Bench.h"

#include <malloc.h>
#include <time.h>

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "platform/PosixFile.h"

namespace {
// Keeps the table of measures that RegisterBench fills and RunBenchmarks walks, along with the
// copying, timing, memory and printing helpers that measures call. RunBenchmarks reads the
// arguments, makes a temporary folder for the run and hands it to the chosen measures as
// options.workDir. The table is a static inside a function, so it is built at its first use, even
// when a measure registers from another source file's static initialisers before main.
std::vector<std::pair<QString, BenchFunction>>& registry() {
  static std::vector<std::pair<QString, BenchFunction>> r;
  return r;
}
}  // namespace

bool RegisterBench(const char* name, BenchFunction fn) {
  registry().emplace_back(QString::fromLatin1(name), std::move(fn));
  return true;
}

OwnedProcess::~OwnedProcess() {
  // A process that never started is NotRunning too, so neither wait is entered for it.
  if (p->state() == QProcess::NotRunning) return;
  p->terminate();
  if (!p->waitForFinished(5000)) {
    p->kill();
    p->waitForFinished(5000);
  }
}

bool DurableCopy(const QString& from, const QString& to) {
  Fd in = OpenFile(from, O_RDONLY);
  Fd out = OpenFile(to, O_WRONLY | O_CREAT | O_TRUNC);
  return in.valid() && out.valid() && CopyRange(in.get(), 0, out.get(), 0, FileSize(in.get())) &&
         ::fsync(out.get()) == 0;
}

void RemoveAFreshCopy(const QString& file) {
  const QString spare = file + QStringLiteral(".spare");
  DurableCopy(file, spare);
  QFile::remove(spare);
}

double BareTruncateSeconds(const QString& from, const QString& work, qint64 keptBytes) {
  DurableCopy(from, work);
  // The copy above is finished and flushed before the clock starts; a count of 1 makes the median
  // that single time.
  const double seconds = MedianSeconds(1, [&] {
    Fd f = OpenFile(work, O_RDWR);
    char sizes[40] = {};
    // Forty zero bytes at offset 4 cover bytes 4 to 43, the rest of a 44-byte header after its
    // first tag. The result is no playable WAV file, which does not matter as it is removed below.
    const bool ok = f.valid() && ::pwrite(f.get(), sizes, sizeof sizes, 4) == static_cast<ssize_t>(sizeof sizes) &&
                    ::ftruncate(f.get(), static_cast<off_t>(keptBytes)) == 0 && ::fsync(f.get()) == 0;
    if (!ok) std::fprintf(stderr, "bare truncate failed\n");
  });
  QFile::remove(work);
  return seconds;
}

double ProcessCpuSeconds(qint64 pid) {
  clockid_t clock{};
  timespec t{};
  if (::clock_getcpuclockid(static_cast<pid_t>(pid), &clock) != 0 || ::clock_gettime(clock, &t) != 0) return -1;
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void ResetPeakRss() {
  ::malloc_trim(0);
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

double PeakRssMib() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    // The kernel gives this value in kB: "VmHWM:  204800 kB" leaves "204800" after the cut, trim
    // and split, and returns 200.0.
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
  }
  return 0;
}

double MedianSeconds(int runs, const std::function<void()>& fn) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    QElapsedTimer t;
    t.start();
    fn();
    times.push_back(static_cast<double>(t.nsecsElapsed()) / 1e9);
  }
  std::sort(times.begin(), times.end());
  // For an even count this is the upper of the two middle times: 4 runs give index 2, the third
  // smallest. runs must be at least 1, since an empty list has no element to return.
  return times[times.size() / 2];
}

void PrintRatio(const char* name, double seconds, double baselineSeconds) {
  // Six decimals: a ratio far below 1 (opening against copying a large file) still shows.
  std::printf("%s ratio=%.6f\n", name, baselineSeconds > 0 ? seconds / baselineSeconds : 0.0);
  std::fflush(stdout);
}

void PrintMib(const char* name, double mib) {
  std::printf("%s mib=%.1f\n", name, mib);
  std::fflush(stdout);
}

int RunBenchmarks(const QStringList& args) {
  BenchOptions options;
  options.workDir = QDir::tempPath();
  QStringList only;
  for (int i = 0; i < args.size(); ++i) {
    // The value is consumed with ++i. An option that comes last without a value falls through to
    // the final branch and is taken as a measure's name.
    if (args[i] == QLatin1String("--size-mib") && i + 1 < args.size()) options.fileMib = args[++i].toLongLong();
    else if (args[i] == QLatin1String("--dir") && i + 1 < args.size()) options.workDir = args[++i];
    else if (args[i] == QLatin1String("--list")) {
      for (const auto& [name, fn] : registry()) std::printf("%s\n", qPrintable(name));
      return 0;
    } else only << args[i];
  }
  // Each run works in a folder of its own, so that runs side by side never share a file.
  QTemporaryDir runDir(QDir(options.workDir).filePath(QStringLiteral("vosket-bench-XXXXXX")));
  if (!runDir.isValid()) {
    std::fprintf(stderr, "cannot make a working folder in %s\n", qPrintable(options.workDir));
    return 1;
  }
  // From here on measures see the run's own folder, which runDir deletes with its contents when
  // this function returns.
  options.workDir = runDir.path();
  for (const auto& [name, fn] : registry()) {
    if (only.isEmpty() || only.contains(name)) fn(options);
  }
  return 0;
}

namespace {
// Writes the low n bytes of v, lowest first: Le(44100, 4) is 0xAC44 and gives 44 AC 00 00.
QByteArray Le(quint32 v, int n) {
  QByteArray b(n, 0);
  for (int i = 0; i < n; ++i) b[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return b;
}

}  // namespace

QByteArray BenchWavHeader(quint32 dataBytes) {
  // The RIFF size leaves out the first 8 bytes, so it is 44 - 8 = 36 plus the sound. The byte rate
  // is 44100 frames of 4 bytes, 176400.
  return "RIFF" + Le(36 + dataBytes, 4) + "WAVEfmt " + Le(16, 4) + Le(1, 2) + Le(2, 2) + Le(44100, 4) +
         Le(44100 * 4, 4) + Le(4, 2) + Le(16, 2) + "data" + Le(dataBytes, 4);
}

// The large test file, made once per run and removed when the program ends.
QString BigBenchFile(const BenchOptions& o) {
  static struct Holder {
    QString path;
    ~Holder() {
      if (!path.isEmpty()) QFile::remove(path);
    }
  } held;
  // Later calls get the first file back, whatever size their options ask for.
  if (!held.path.isEmpty()) return held.path;
  const QString path = QDir(o.workDir).filePath(QStringLiteral("vosket-bench-big.wav"));
  const qint64 total = o.fileMib << 20;
  // Header and sound together make fileMib, in whole 4-byte frames: 1 MiB gives 1048576 - 44 =
  // 1048532 bytes. The size must fit 32 bits, so fileMib may be 4096 at most.
  const quint32 data = static_cast<quint32>((total - 44) / 4 * 4);
  QFile f(path);
  f.open(QIODevice::WriteOnly | QIODevice::Truncate);
  f.write(BenchWavHeader(data));
  QByteArray block(4 << 20, 0);
  for (qsizetype i = 0; i < block.size(); ++i) block[i] = static_cast<char>((i * 31) >> 3);
  // The last write is cut to what is left: at 1024 MiB, 255 full blocks and then one of 4194260
  // bytes.
  for (qint64 left = data; left > 0; left -= block.size()) f.write(block.constData(), std::min<qint64>(left, block.size()));
  f.flush();
  ::fsync(f.handle());  // written back before any timing starts
  f.close();
  held.path = path;
  return path;
}
