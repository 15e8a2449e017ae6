#pragma once
// What the media control tests share: the control on the virtual sound card, TMP inside the test's
// own folder, small 8 kHz 16-bit mono WAV files, and a clock driver that runs until done() fires.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QToolButton>

#include "engine/DeviceError.h"
#include "media/MediaControl.h"
#include "engine/WaveDevice.h"
#include "platform/VirtualAudioBackend.h"
#include "engine/WaveDeviceFixture.h"

class MediaControlTest : public ::testing::Test {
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

  // The open call order of the windows.
  void open(const QString& file) {
    mc.setCommand(QStringLiteral("Close"));
    mc.setFileName(file);
    mc.setWait(false);
    mc.setCommand(QStringLiteral("Open"));
    ASSERT_EQ(mc.Error(), 0);
  }

  // Advances the clock until done() has fired `count` times in all; false if it never does.
  bool runUntilDone(QSignalSpy& done, int count = 1) {
    for (int i = 0; i < 2000 && done.count() < count; ++i) {
      audio.advance(20);
      QThread::msleep(1);
      QCoreApplication::processEvents();
    }
    return done.count() >= count;
  }

  static void processEvents() {
    QThread::msleep(20);
    QCoreApplication::processEvents();
  }

  bool enabled(MediaControl::Button b) const { return mc.button(b)->isEnabled(); }

  QTemporaryDir dir;
  ScopedTmpFolder tmpFolder{dir.filePath(QStringLiteral("tmp"))};
  VirtualAudioBackend audio;
  MediaControl mc{audio};
};
