// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Summaries in tests: waiting for one to be built, building a fresh one of a file on disk through
// the device (from a copy, so that nothing known of the file itself is reused), and comparing two
// block by block.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <memory>

#include "engine/WaveDevice.h"
#include "engine/WaveSummary.h"
#include "platform/VirtualAudioBackend.h"

// Lets events run until the device's summary is done (false after 20 s).
inline bool WaitForSummary(const WaveDevice& dev) {
  QDeadlineTimer deadline(20000);
  while (!deadline.hasExpired()) {
    QCoreApplication::processEvents();
    if (const auto s = dev.summary(); s && s->done()) return true;
    QThread::msleep(1);
  }
  return false;
}

// The summary the device builds of a copy of path.
inline std::shared_ptr<const WaveSummary> FreshSummary(const QString& path) {
  const QString copy = path + QStringLiteral(".fresh");
  QFile::remove(copy);
  if (!QFile::copy(path, copy)) return nullptr;
  VirtualAudioBackend audio;
  WaveDevice dev(audio);
  std::shared_ptr<const WaveSummary> s;
  if (dev.open(copy) == DeviceError::None && WaitForSummary(dev)) s = dev.summary();
  dev.close();
  QFile::remove(copy);
  return s;
}

inline bool SameRange(const SampleRange& a, const SampleRange& b) {
  return a.empty == b.empty && (a.empty || (a.low == b.low && a.high == b.high));
}

// Every block of both levels alike, and one past the end empty in both.
inline ::testing::AssertionResult SameSummary(const WaveSummary& a, const WaveSummary& b) {
  if (a.channels() != b.channels() || a.frames() != b.frames() || a.done() != b.done())
    return ::testing::AssertionFailure() << "channels " << a.channels() << "/" << b.channels() << ", frames "
                                         << a.frames() << "/" << b.frames() << ", done " << a.done() << "/" << b.done();
  for (int c = 0; c < a.channels(); ++c) {
    for (qint64 i = 0; i <= (a.frames() + WaveSummary::kFineFrames - 1) / WaveSummary::kFineFrames; ++i) {
      const SampleRange x = a.fineBlock(c, i), y = b.fineBlock(c, i);
      if (!SameRange(x, y))
        return ::testing::AssertionFailure() << "fine block " << i << " of channel " << c << ": " << x.low << ".."
                                             << x.high << (x.empty ? " empty" : "") << " vs " << y.low << ".." << y.high
                                             << (y.empty ? " empty" : "");
    }
    for (qint64 i = 0; i <= (a.frames() + WaveSummary::kCoarseFrames - 1) / WaveSummary::kCoarseFrames; ++i) {
      if (!SameRange(a.coarseBlock(c, i), b.coarseBlock(c, i)))
        return ::testing::AssertionFailure() << "coarse block " << i << " of channel " << c;
    }
  }
  return ::testing::AssertionSuccess();
}
