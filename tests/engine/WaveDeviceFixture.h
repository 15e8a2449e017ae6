// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the device tests share: a device on the virtual sound card, the temporary folder (TMP)
// inside the test's own folder, and small WAV files built byte by byte.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <cstring>
#include <optional>

#include "engine/DeviceError.h"
#include "engine/DeviceMode.h"
#include "engine/WaveDevice.h"
#include "platform/VirtualAudioBackend.h"
#include "support/WavFixture.h"

namespace wavtest {

using fixture::Chunk;
using fixture::Le16;
using fixture::Le32;
using fixture::ReadFile;
using fixture::WriteFile;

inline QByteArray Fmt(int tag, int channels, int rate, int bits) {
  const int align = channels * ((bits + 7) / 8);
  return Le16(tag) + Le16(channels) + Le32(rate) + Le32(rate * align) + Le16(align) + Le16(bits);
}

// A WAV file: "fmt ", the chunks of before, "data", the chunks of after.
inline QByteArray Wav(const QByteArray& fmt, const QByteArray& data, const QByteArray& before = {},
                      const QByteArray& after = {}) {
  const QByteArray body = QByteArray("WAVE") + Chunk("fmt ", fmt) + before + Chunk("data", data) + after;
  return QByteArray("RIFF") + Le32(body.size()) + body;
}

// A WAV file as a recording leaves it: "JUNK" first, the room the take keeps for a ds64 chunk.
inline QByteArray TakeWav(const QByteArray& fmt, const QByteArray& data) {
  const QByteArray body =
      QByteArray("WAVE") + Chunk("JUNK", QByteArray(28, '\0')) + Chunk("fmt ", fmt) + Chunk("data", data);
  return QByteArray("RIFF") + Le32(body.size()) + body;
}

// Sample bytes that differ from the virtual card's capture signal: byte i = (7i + seed) mod 256.
inline QByteArray Pattern(qsizetype bytes, int seed = 1) {
  QByteArray b(bytes, 0);
  for (qsizetype i = 0; i < bytes; ++i) b[i] = static_cast<char>((7 * i + seed) & 0xFF);
  return b;
}

}  // namespace wavtest

class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    QDir().mkpath(tmp());
  }

  QString path(const QString& name) const { return dir.filePath(name); }
  QString tmp() const { return dir.filePath(QStringLiteral("tmp")); }
  QStringList takeFiles() const { return QDir(tmp()).entryList({QStringLiteral("~MCI????.TMP")}, QDir::Files); }

  // Writes a WAV and opens it; fails the test if it does not open.
  void openWav(const QString& name, const QByteArray& bytes) {
    ASSERT_TRUE(wavtest::WriteFile(path(name), bytes));
    ASSERT_EQ(dev.open(path(name)), DeviceError::None);
  }

  // Advances the virtual clock in steps of stepMs until the running command has finished; its
  // result, or none if it did not finish.
  std::optional<DeviceError> runToEnd(QSignalSpy& finished, qint64 stepMs = 50, int maxSteps = 400) {
    const qsizetype before = finished.size();
    for (int i = 0; i < maxSteps && finished.size() == before; ++i) {
      audio.advance(stepMs);
      QThread::msleep(2);
      QCoreApplication::processEvents();
    }
    if (finished.size() == before) finished.wait(2000);
    if (finished.size() == before) return std::nullopt;
    return finished.last().at(0).value<DeviceError>();
  }

  // Lets the disk thread catch up with what the clock delivered.
  static void settle() {
    QThread::msleep(30);
    QCoreApplication::processEvents();
  }

  QTemporaryDir dir;
  ScopedTmpFolder tmpFolder{dir.filePath(QStringLiteral("tmp"))};
  VirtualAudioBackend audio;
  WaveDevice dev{audio};
};

// The device with the records of what cuts keep in a state folder of the test's own.
class KeepingDeviceTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    savedState_ = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", path(QStringLiteral("state")).toLocal8Bit());
  }
  void TearDown() override { qputenv("XDG_STATE_HOME", savedState_); }
  QByteArray savedState_;
};
