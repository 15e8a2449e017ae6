// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the command-string and transport tests share: the virtual sound card, TMP inside the test's
// own folder, and small 8 kHz 16-bit mono WAV files.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include "engine/DeviceError.h"
#include "engine/WaveDevice.h"
#include "platform/VirtualAudioBackend.h"
#include "engine/WaveDeviceFixture.h"

class VirtualDeviceTest : public ::testing::Test {
 protected:
  static constexpr int kRate = 8000;
  static constexpr int kBytesPerMs = kRate / 1000 * 2;

  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    QDir().mkpath(tmp());
  }

  QString path(const QString& name) const { return dir.filePath(name); }
  QString tmp() const { return dir.filePath(QStringLiteral("tmp")); }

  // A PCM file of ms milliseconds (an empty one for 0, as a new recording starts from).
  QString writeWav(const QString& name, qint64 ms) {
    const QString p = path(name);
    EXPECT_TRUE(wavtest::WriteFile(p, wavtest::Wav(wavtest::Fmt(1, 1, kRate, 16), wavtest::Pattern(ms * kBytesPerMs))));
    return p;
  }

  QTemporaryDir dir;
  ScopedTmpFolder tmpFolder{dir.filePath(QStringLiteral("tmp"))};
  VirtualAudioBackend audio;
};
