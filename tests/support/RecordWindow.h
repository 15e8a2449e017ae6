// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window started up on the test services, with the temporary folder (where the sound
// device keeps its takes) and the runtime folder (where the lock of the lost takes' offer is)
// inside the test's own folder, and small helpers for recording tests.
#include <QByteArray>
#include <QString>
#include <functional>

#include "platform/VirtualAudioBackend.h"
#include "support/TestSupport.h"

struct RecordWindow : TestWindow {
  RecordWindow();
  ~RecordWindow();

  VirtualAudioBackend& clock();
  QString tempFolder() const { return path(QStringLiteral("tmp")); }
  QString runtimeFolder() const { return path(QStringLiteral("run")); }
  // File > New with target chosen and the estimate confirmed (and the overwrite question, when
  // the target exists); the boxes shown are cleared afterwards.
  void newRecording(const QString& target);
  // Status notifications as the control sends them.
  void statusTick(int times = 1);

 private:
  QByteArray savedTmpDir_, savedTmp_, savedTemp_, savedRuntime_;
};

// Runs the virtual sound card 20 frames at a time, letting events run, until pred holds; false when
// it has not within timeoutMs, a limit for a loaded machine.
bool RunCardUntil(VirtualAudioBackend& card, const std::function<bool()>& pred, int timeoutMs = 60000);

// Seconds of a duration text such as "2日3時間4分5秒"; -1 when the text has another form.
double TextSeconds(const QString& text);

struct WavContent {
  int channels = 0, rate = 0, bits = 0;
  QByteArray data;  // the data chunk's bytes
  bool valid = false;
};
WavContent ReadWav(const QString& path);
// A PCM WAV file of the given format holding frames frames of silence.
void WriteSilentWav(const QString& path, int rate, int channels, int bits, qint64 frames);
