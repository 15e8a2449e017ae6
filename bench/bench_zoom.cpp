// SPDX-License-Identifier: GPL-3.0-or-later
// zoom_1gib: the waveform strip of the window over the large test file (options.fileMib), its
// summary built first: the longest of 20 zoom and scroll steps, each the strip taking its new view
// (its columns read from the summary) and drawing itself whole into an image of a typical size,
// printed in ms against the goal of a frame at 60 Hz (16 ms); and the largest resident size
// meanwhile, against 64 MiB. Steps finer than the summary (from the sixth, down to a frame across
// eight columns) draw the summary's fine blocks until the samples are read off the user-interface
// thread: the step is timed with that drawing, then, once the samples have come (not timed), the
// strip takes them in and draws itself again, timed too (zoom_1gib_samples: the longest of those).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>

#include "Bench.h"
#include "context/ProgramState.h"
#include "context/Services.h"
#include "engine/WaveSummary.h"
#include "platform/ScriptedDialogs.h"
#include "transport/Transport.h"
#include "ui/MainWindow.h"
#include "ui/OverviewStrip.h"
#include "ui/PlatformServices.h"

namespace {
constexpr double kGoalMs = 16;
constexpr double kMemoryGoalMib = 64;

}  // namespace

BENCH_MEASURE(zoom_1gib) {
  const QString file = BigBenchFile(options);
  QTemporaryDir config;
  ScriptedDialogs dialogs;
  PlatformServices platform(&dialogs, config.path(), &dialogs);
  ProgramState state;
  ResetPeakRss();  // only what follows counts
  MainWindow w(platform.services(), state, {});
  auto* strip = w.findChild<OverviewStrip*>(QStringLiteral("Overview"));
  if (!strip || w.context().transport.open(file) != DeviceError::None) {
    std::fprintf(stderr, "zoom_1gib: cannot open %s\n", qPrintable(file));
    return;
  }
  w.context().document.open(file);
  while (!w.context().transport.summary() || !w.context().transport.summary()->done()) {
    QCoreApplication::processEvents();
    QThread::msleep(5);
  }
  strip->resize(1200, 160);
  strip->poll();
  QImage image(strip->size(), QImage::Format_ARGB32_Premultiplied);
  const qint64 length = w.context().transport.lengthFrames();
  qint64 longestNs = 0, longestSamplesNs = 0;
  int sampleSteps = 0;
  QElapsedTimer t;
  for (int step = 0; step < 20; ++step) {
    t.start();
    // In to the finest zoom over the first ten steps, out again over the last, scrolling on
    // between: the columns each time come from another stretch at another scale.
    if (step < 9) strip->zoomAround(strip->width() / 3, 0.25);
    else if (step == 9) strip->zoomAround(strip->width() / 3, 0.0);  // the finest
    else if (step % 2) strip->setView(strip->viewFirstFrame() + length / 7, strip->viewFrames());
    else strip->zoomAround(strip->width() / 2, 8.0);
    strip->render(&image);
    longestNs = std::max(longestNs, t.nsecsElapsed());
    if (!strip->atSampleLevel()) continue;
    ++sampleSteps;
    while (!strip->samplesShown()) {
      QThread::msleep(1);
      t.start();
      strip->poll();
      if (strip->samplesShown()) strip->render(&image);
      const qint64 ns = t.nsecsElapsed();
      longestSamplesNs = std::max(longestSamplesNs, ns);
      longestNs = std::max(longestNs, ns);
    }
  }
  const double ms = double(longestNs) / 1e6;
  std::printf("zoom_1gib ms=%.2f goal_ms=%.0f ratio=%.3f\n", ms, kGoalMs, ms / kGoalMs);
  const double samplesMs = double(longestSamplesNs) / 1e6;
  std::printf("zoom_1gib_samples ms=%.2f goal_ms=%.0f ratio=%.3f steps=%d\n", samplesMs, kGoalMs, samplesMs / kGoalMs,
              sampleSteps);
  const double mib = PeakRssMib();
  std::printf("zoom_1gib_peak_rss mib=%.1f goal_mib=%.0f ratio=%.3f\n", mib, kMemoryGoalMib, mib / kMemoryGoalMib);
  std::fflush(stdout);
  w.context().transport.close();
}
