// The sound device on a large file (options.fileMib, 44.1 kHz 16-bit stereo, made here), each
// against a copy of that file made in the same run (the kernel's file copy, as cp makes it, and
// flushed to disk as a save is):
//   open_1gib           opening it
//   cut_head_10min      deleting the first 10 minutes and saving
//   cut_tail_10min      deleting the last 10 minutes and saving
//   save_take_same_fs   saving a one-hour take (scaled with the file size) beside the take
//   peak_rss            the largest resident size while opening, deleting and saving it
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <cstdio>
#include <cstring>

#include "Bench.h"
#include "engine/DeviceMode.h"
#include "transport/Transport.h"
#include "platform/PosixFile.h"
#include "engine/WaveDevice.h"
#include "platform/VirtualAudioBackend.h"

namespace {

constexpr qint64 kTenMinutesMs = 10 * 60 * 1000;

QByteArray Le(quint32 v, int n) {
  QByteArray b(n, 0);
  for (int i = 0; i < n; ++i) b[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return b;
}

QByteArray Header(quint32 dataBytes) {
  return "RIFF" + Le(36 + dataBytes, 4) + "WAVEfmt " + Le(16, 4) + Le(1, 2) + Le(2, 2) + Le(44100, 4) +
         Le(44100 * 4, 4) + Le(4, 2) + Le(16, 2) + "data" + Le(dataBytes, 4);
}

// The large test file, made once per run and removed when the program ends.
QString BigFile(const BenchOptions& o) {
  static struct Holder {
    QString path;
    ~Holder() {
      if (!path.isEmpty()) QFile::remove(path);
    }
  } held;
  if (!held.path.isEmpty()) return held.path;
  const QString path = QDir(o.workDir).filePath(QStringLiteral("vosket-bench-big.wav"));
  const qint64 total = o.fileMib << 20;
  const quint32 data = static_cast<quint32>((total - 44) / 4 * 4);
  QFile f(path);
  f.open(QIODevice::WriteOnly | QIODevice::Truncate);
  f.write(Header(data));
  QByteArray block(4 << 20, 0);
  for (qsizetype i = 0; i < block.size(); ++i) block[i] = static_cast<char>((i * 31) >> 3);
  for (qint64 left = data; left > 0; left -= block.size()) f.write(block.constData(), std::min<qint64>(left, block.size()));
  f.flush();
  ::fsync(f.handle());  // written back before any timing starts
  f.close();
  held.path = path;
  return path;
}

bool Copy(const QString& from, const QString& to) {
  Fd in = OpenFile(from, O_RDONLY);
  Fd out = OpenFile(to, O_WRONLY | O_CREAT | O_TRUNC);
  const bool ok = in.valid() && out.valid() && CopyRange(in.get(), 0, out.get(), 0, FileSize(in.get())) &&
                  ::fsync(out.get()) == 0;
  return ok;
}

double CopySeconds(const BenchOptions& o) {
  static double seconds = 0;
  if (seconds > 0) return seconds;
  const QString src = BigFile(o), dst = QDir(o.workDir).filePath(QStringLiteral("vosket-bench-copy.wav"));
  seconds = MedianSeconds(3, [&] { Copy(src, dst); });
  QFile::remove(dst);
  return seconds;
}

struct Timing {
  double seconds = 0;   // median of fn
  double baseline = 0;  // median of the copies timed between them
};

// Times fn on a fresh copy of the big file, 9 times (the disk's times vary); before each, a copy of the big file is timed
// as the baseline, so that both see the same state of the disk. The fresh copy is not timed.
Timing TimedOnCopy(const BenchOptions& o, const std::function<void(WaveDevice&, const QString&)>& fn) {
  const QString work = QDir(o.workDir).filePath(QStringLiteral("vosket-bench-work.wav"));
  const QString copy = QDir(o.workDir).filePath(QStringLiteral("vosket-bench-copy.wav"));
  VirtualAudioBackend audio;
  std::vector<double> times, copies;
  for (int i = 0; i < 9; ++i) {
    copies.push_back(MedianSeconds(1, [&] { Copy(BigFile(o), copy); }));
    Copy(BigFile(o), work);
    WaveDevice dev(audio);
    times.push_back(MedianSeconds(1, [&] { fn(dev, work); }));
  }
  QFile::remove(work);
  QFile::remove(copy);
  std::sort(times.begin(), times.end());
  std::sort(copies.begin(), copies.end());
  return {times[times.size() / 2], copies[copies.size() / 2]};
}

void Check(int code, const char* what) {
  if (code != 0) std::fprintf(stderr, "%s failed: %d\n", what, code);
}

}  // namespace

BENCH_MEASURE(open_1gib) {
  const QString file = BigFile(options);
  VirtualAudioBackend audio;
  const double t = MedianSeconds(5, [&] {
    WaveDevice dev(audio);
    Check(dev.open(file), "open");
  });
  PrintRatio("open_1gib", t, CopySeconds(options));
}

BENCH_MEASURE(cut_head_10min) {
  const Timing t = TimedOnCopy(options, [](WaveDevice& dev, const QString& file) {
    Check(dev.open(file), "open");
    Check(dev.deleteRange(0, std::min(kTenMinutesMs, dev.lengthMs() / 2)), "delete");
    Check(dev.save(), "save");
  });
  PrintRatio("cut_head_10min", t.seconds, t.baseline);
}

BENCH_MEASURE(cut_tail_10min) {
  const Timing t = TimedOnCopy(options, [](WaveDevice& dev, const QString& file) {
    Check(dev.open(file), "open");
    const qint64 length = dev.lengthMs();
    Check(dev.deleteRange(length - std::min(kTenMinutesMs, length / 2), length), "delete");
    Check(dev.save(), "save");
  });
  PrintRatio("cut_tail_10min", t.seconds, t.baseline);
}

BENCH_MEASURE(save_take_same_fs) {
  // The take is recorded on the virtual card as fast as the disk takes it; only the save is timed.
  const QString folder = QDir(options.workDir).filePath(QStringLiteral("vosket-bench-take"));
  QDir().mkpath(folder);
  const QByteArray oldTmp = qgetenv("TMP");
  qputenv("TMP", folder.toLocal8Bit());
  const QString templ = QDir(folder).filePath(QStringLiteral("template.wav"));
  QFile t(templ);
  t.open(QIODevice::WriteOnly);
  t.write(Header(0));
  t.close();
  const qint64 seconds = std::max<qint64>(1, 3600 * options.fileMib / 1024);
  VirtualAudioBackend audio;
  audio.blockFrames = 44100;
  WaveDevice dev(audio);
  Check(dev.open(templ), "open");
  Check(dev.record(0, seconds * 1000), "record");
  while (dev.mode() == mode::kRecording) {  // the disk thread drains a second of sound in far less than 6 ms
    audio.advance(1000);
    QThread::msleep(6);
    QCoreApplication::processEvents();
  }
  QElapsedTimer timer;
  timer.start();
  Check(dev.save(QDir(folder).filePath(QStringLiteral("take.wav"))), "save");
  const double elapsed = static_cast<double>(timer.nsecsElapsed()) / 1e9;
  dev.close();
  qputenv("TMP", oldTmp);
  QDir(folder).removeRecursively();
  PrintRatio("save_take_same_fs", elapsed, CopySeconds(options));
}

BENCH_MEASURE(peak_rss) {
  const QString work = QDir(options.workDir).filePath(QStringLiteral("vosket-bench-work.wav"));
  Copy(BigFile(options), work);
  // Resets the peak so that only what follows counts (Linux: clear_refs 5).
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  if (clear.open(QIODevice::WriteOnly)) clear.write("5");
  clear.close();
  {
    VirtualAudioBackend audio;
    WaveDevice dev(audio);
    Check(dev.open(work), "open");
    Check(dev.deleteRange(0, std::min(kTenMinutesMs, dev.lengthMs() / 2)), "delete");
    Check(dev.save(), "save");
  }
  QFile::remove(work);
  QFile status(QStringLiteral("/proc/self/status"));
  status.open(QIODevice::ReadOnly);
  double kib = 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmHWM:")) kib = line.mid(6).trimmed().split(' ').first().toDouble();
  }
  PrintMib("peak_rss", kib / 1024.0);
}
