// SPDX-License-Identifier: GPL-3.0-or-later
// The sound device on a large file (options.fileMib, 44.1 kHz 16-bit stereo, made here), each
// against the physical limit of what it does, measured in the same run: a copy of that file to a
// new name (the kernel's file copy, as cp makes it, flushed to disk as a save is), or for the tail
// cut a bare truncation of a copy with one header write:
//   open_1gib           opening it
//   cut_head_10min      deleting the first 10 minutes and saving
//   cut_tail_10min      deleting the last 10 minutes and saving
//   cut_tail_summary_10min  the same with the file's summary built before (untimed, as a user has
//                       it), so that the summary's update after the cut is timed with the cut
//   save_take_same_fs   saving a one-hour take (scaled with the file size) beside the take
//   peak_rss            the largest resident size while opening it, building its summary, deleting and
//                       saving it
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Bench.h"
#include "engine/DeviceMode.h"
#include "transport/Transport.h"
#include "platform/PosixFile.h"
#include "engine/WaveDevice.h"
#include "engine/WaveSummary.h"
#include "platform/VirtualAudioBackend.h"

namespace {

constexpr qint64 kTenMinutesFrames = 10 * 60 * 44100;

// The physical limit of a save that writes the whole file: a copy to a new name, flushed to
// disk. The name is free before the timing starts, so that freeing an old copy is not timed.
double FreshCopySeconds(const QString& from, const QString& to) {
  QFile::remove(to);
  const double seconds = MedianSeconds(1, [&] { DurableCopy(from, to); });
  QFile::remove(to);
  return seconds;
}

double CopySeconds(const BenchOptions& o) {
  static double seconds = 0;
  if (seconds > 0) return seconds;
  const QString src = BigBenchFile(o), dst = QDir(o.workDir).filePath(QStringLiteral("vosket-bench-copy.wav"));
  std::vector<double> runs;
  for (int i = 0; i < 3; ++i) runs.push_back(FreshCopySeconds(src, dst));
  std::sort(runs.begin(), runs.end());
  seconds = runs[1];
  return seconds;
}

struct Timing {
  double seconds = 0;   // median of fn
  double baseline = 0;  // median of the baselines timed between them
};

// Times fn on a fresh copy of the big file, 9 times (the disk's times vary); before each, the
// baseline is timed (by default a fresh flushed copy of the big file), so that both see the same
// state of the disk. Making the fresh copy for fn is not timed. Each is followed by the removal of
// what it worked on, and fn's copy by the removal of another, so that each timing comes right
// after the removal of a file of the same size.
Timing TimedOnCopy(const BenchOptions& o, const std::function<void(WaveDevice&, const QString&)>& fn,
                   const std::function<double(const QString& big, const QString& scratch)>& baseline = FreshCopySeconds) {
  const QString work = QDir(o.workDir).filePath(QStringLiteral("vosket-bench-work.wav"));
  const QString scratch = QDir(o.workDir).filePath(QStringLiteral("vosket-bench-copy.wav"));
  VirtualAudioBackend audio;
  std::vector<double> times, baselines;
  for (int i = 0; i < 9; ++i) {
    baselines.push_back(baseline(BigBenchFile(o), scratch));
    DurableCopy(BigBenchFile(o), work);
    RemoveAFreshCopy(BigBenchFile(o));
    {
      WaveDevice dev(audio);
      times.push_back(MedianSeconds(1, [&] { fn(dev, work); }));
    }
    QFile::remove(work);
  }
  QFile::remove(scratch);
  std::sort(times.begin(), times.end());
  std::sort(baselines.begin(), baselines.end());
  return {times[times.size() / 2], baselines[baselines.size() / 2]};
}

void Check(DeviceError error, const char* what) {
  if (error != DeviceError::None) std::fprintf(stderr, "%s failed: %d\n", what, DeviceErrorCode(error));
}

}  // namespace

BENCH_MEASURE(open_1gib) {
  const QString file = BigBenchFile(options);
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
    Check(dev.deleteFrames(0, std::min(kTenMinutesFrames, dev.lengthFrames() / 2)), "delete");
    Check(dev.save(), "save");
  });
  PrintRatio("cut_head_10min", t.seconds, t.baseline);
}

BENCH_MEASURE(cut_tail_10min) {
  constexpr qint64 kBytesPerFrame = 4;
  const Timing t = TimedOnCopy(
      options,
      [](WaveDevice& dev, const QString& file) {
        Check(dev.open(file), "open");
        const qint64 length = dev.lengthFrames();
        Check(dev.deleteFrames(length - std::min(kTenMinutesFrames, length / 2), length), "delete");
        Check(dev.save(), "save");
      },
      [](const QString& big, const QString& scratch) {
        const qint64 size = QFileInfo(big).size();
        return BareTruncateSeconds(big, scratch, size - std::min(kTenMinutesFrames * kBytesPerFrame, size / 2));
      });
  PrintRatio("cut_tail_10min", t.seconds, t.baseline);
}

BENCH_MEASURE(cut_tail_summary_10min) {
  constexpr qint64 kBytesPerFrame = 4;
  const QString big = BigBenchFile(options);
  const QString work = QDir(options.workDir).filePath(QStringLiteral("vosket-bench-work.wav"));
  const QString scratch = QDir(options.workDir).filePath(QStringLiteral("vosket-bench-copy.wav"));
  const qint64 size = QFileInfo(big).size();
  VirtualAudioBackend audio;
  bool failed = false;
  std::vector<double> times, baselines;
  for (int i = 0; i < 9; ++i) {
    baselines.push_back(BareTruncateSeconds(big, scratch, size - std::min(kTenMinutesFrames * kBytesPerFrame, size / 2)));
    DurableCopy(big, work);
    RemoveAFreshCopy(big);
    {
      WaveDevice dev(audio);
      Check(dev.open(work), "open");
      // The summary is built from the event loop on: wait for it, untimed.
      while (!dev.summary() || !dev.summary()->done()) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
      }
      const qint64 length = dev.lengthFrames();
      const qint64 kept = length - std::min(kTenMinutesFrames, length / 2);
      times.push_back(MedianSeconds(1, [&] {
        Check(dev.deleteFrames(kept, length), "delete");
        Check(dev.save(), "save");
      }));
      const auto summary = dev.summary();
      failed = failed || !summary || !summary->done() || summary->frames() != kept || dev.lengthFrames() != kept;
    }
    QFile::remove(work);
  }
  QFile::remove(scratch);
  if (failed) {
    std::fprintf(stderr, "cut_tail_summary_10min: the summary after the cut is not the cut file's\n");
    return;
  }
  std::sort(times.begin(), times.end());
  std::sort(baselines.begin(), baselines.end());
  PrintRatio("cut_tail_summary_10min", times[times.size() / 2], baselines[baselines.size() / 2]);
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
  t.write(BenchWavHeader(0));
  t.close();
  const qint64 seconds = std::max<qint64>(1, 3600 * options.fileMib / 1024);
  VirtualAudioBackend audio;
  audio.blockFrames = 44100;
  WaveDevice dev(audio);
  Check(dev.open(templ), "open");
  Check(dev.record(0, seconds * 44100), "record");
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
  DurableCopy(BigBenchFile(options), work);
  ResetPeakRss();  // only what follows counts
  {
    VirtualAudioBackend audio;
    WaveDevice dev(audio);
    Check(dev.open(work), "open");
    while (!dev.summary()->done()) {
      QCoreApplication::processEvents();
      QThread::msleep(5);
    }
    Check(dev.deleteFrames(0, std::min(kTenMinutesFrames, dev.lengthFrames() / 2)), "delete");
    Check(dev.save(), "save");
  }
  QFile::remove(work);
  PrintMib("peak_rss", PeakRssMib());
}
