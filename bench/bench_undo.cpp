// SPDX-License-Identifier: GPL-3.0-or-later
// Undo of cuts on a large file (options.fileMib, 44.1 kHz 16-bit stereo, made here), each against
// the physical limit of what it does, measured in the same run:
//   undo_head_1gib          putting back the file a head cut (10 minutes, at most half) replaced,
//                           against a flushed copy of the file
//   undo_tail_10min         putting back the last 10 minutes a tail cut in place removed, against
//                           a flushed copy of that many bytes
//   cut_head_10min_keeping  the head cut saved keeping the old file, against a flushed copy of the file
//   cut_tail_10min_keeping  the tail cut in place saved keeping what it removes, against a bare
//                           truncation (it also copies the removed part aside: for information)
#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "Bench.h"
#include "engine/KeptVersion.h"
#include "engine/WaveDevice.h"
#include "platform/PosixFile.h"
#include "platform/VirtualAudioBackend.h"

namespace {

constexpr qint64 kTenMinutesFrames = 10 * 60 * 44100;
constexpr qint64 kBytesPerFrame = 4;
constexpr int kRuns = 5;


void Check(DeviceError error, const char* what) {
  if (error != DeviceError::None) std::fprintf(stderr, "%s failed: %d\n", what, DeviceErrorCode(error));
}

double Seconds(const std::function<void()>& fn) { return MedianSeconds(1, fn); }

// A flushed copy of bytes of from, starting at a page, to a new file (the name freed untimed).
double PartCopySeconds(const QString& from, const QString& to, qint64 bytes) {
  QFile::remove(to);
  const double seconds = Seconds([&] {
    Fd in = OpenFile(from, O_RDONLY);
    Fd out = OpenFile(to, O_WRONLY | O_CREAT | O_TRUNC);
    const off_t at = (FileSize(in.get()) - bytes) / 4096 * 4096;
    if (!in.valid() || !out.valid() || !CopyRange(in.get(), at, out.get(), 0, bytes) || ::fsync(out.get()) != 0)
      std::fprintf(stderr, "part copy failed\n");
  });
  QFile::remove(to);
  return seconds;
}

double CopySeconds(const QString& from, const QString& to) {
  QFile::remove(to);
  const double seconds = Seconds([&] { DurableCopy(from, to); });
  QFile::remove(to);
  return seconds;
}

struct Timing {
  double seconds = 0, baseline = 0;  // medians
};

enum class Cut { Head, Tail };

// The cut of the large file's head or tail (10 minutes, at most half).
void DeleteFor(WaveDevice& dev, Cut cut) {
  const qint64 length = dev.lengthFrames(), part = std::min(kTenMinutesFrames, length / 2);
  Check(cut == Cut::Head ? dev.deleteFrames(0, part) : dev.deleteFrames(length - part, length), "delete");
}

qint64 RemovedBytes(const QString& big) { return std::min(kTenMinutesFrames * kBytesPerFrame, QFileInfo(big).size() / 2); }

// kRuns times on a fresh copy of the big file: the baseline, then the cut saved keeping, then the
// undo; the one or the other timed (undo true: the undo).
Timing TimeCutAndUndo(const BenchOptions& o, Cut cut, bool undo,
                      const std::function<double(const QString& big, const QString& scratch)>& baseline) {
  const QString big = BigBenchFile(o);
  const QString work = QDir(o.workDir).filePath(QStringLiteral("vosket-bench-undo-work.wav"));
  const QString scratch = QDir(o.workDir).filePath(QStringLiteral("vosket-bench-undo-copy.wav"));
  VirtualAudioBackend audio;
  std::vector<double> times, baselines;
  for (int i = 0; i < kRuns; ++i) {
    baselines.push_back(baseline(big, scratch));
    DurableCopy(big, work);
    RemoveAFreshCopy(big);
    {
      WaveDevice dev(audio);
      KeepOutcome out;
      const double cutSeconds = Seconds([&] {
        Check(dev.open(work), "open");
        DeleteFor(dev, cut);
        Check(dev.saveKeeping(out), "save keeping");
      });
      if (!out.kept) std::fprintf(stderr, "nothing kept\n");
      if (!undo) times.push_back(cutSeconds);
      else if (out.kept) times.push_back(Seconds([&] { Check(dev.putBack(*out.kept), "put back"); }));
    }
    QFile::remove(work);
  }
  QFile::remove(scratch);
  std::sort(times.begin(), times.end());
  std::sort(baselines.begin(), baselines.end());
  return {times.empty() ? 0 : times[times.size() / 2], baselines[baselines.size() / 2]};
}

double TailTruncateSeconds(const QString& big, const QString& scratch) {
  return BareTruncateSeconds(big, scratch, QFileInfo(big).size() - RemovedBytes(big));
}

// The records of what is kept go into the run's own folder, not the user's.
void UseRunStateFolder(const BenchOptions& o) {
  qputenv("XDG_STATE_HOME", QDir(o.workDir).filePath(QStringLiteral("state")).toLocal8Bit());
}

}  // namespace

BENCH_MEASURE(undo_head_1gib) {
  UseRunStateFolder(options);
  const Timing t = TimeCutAndUndo(options, Cut::Head, true, CopySeconds);
  PrintRatio("undo_head_1gib", t.seconds, t.baseline);
}

BENCH_MEASURE(undo_tail_10min) {
  UseRunStateFolder(options);
  const Timing t = TimeCutAndUndo(options, Cut::Tail, true, [](const QString& big, const QString& scratch) {
    return PartCopySeconds(big, scratch, RemovedBytes(big));
  });
  PrintRatio("undo_tail_10min", t.seconds, t.baseline);
}

BENCH_MEASURE(cut_head_10min_keeping) {
  UseRunStateFolder(options);
  const Timing t = TimeCutAndUndo(options, Cut::Head, false, CopySeconds);
  PrintRatio("cut_head_10min_keeping", t.seconds, t.baseline);
}

BENCH_MEASURE(cut_tail_10min_keeping) {
  UseRunStateFolder(options);
  const Timing t = TimeCutAndUndo(options, Cut::Tail, false, TailTruncateSeconds);
  PrintRatio("cut_tail_10min_keeping", t.seconds, t.baseline);
}
