// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program recording with /REC /T seconds file /CLOSE (its window offscreen) beside parec
// writing a WAV file from the same source at the program's capture fragment (20 ms), both from a
// private PulseAudio server of the run's own, for the measures that compare the two recorders.
#include <QByteArray>
#include <QString>
#include <memory>

#include "Bench.h"
#include "PrivateSoundServer.h"

class RecordingRun {
 public:
  // The program's settings file says `settings` ("[Vosket]" keys) where it is not empty.
  // Failures are told on stderr under name; ready() is then false.
  RecordingRun(const char* name, int recordSeconds, const QByteArray& settings = {});
  static constexpr int kSettleSeconds = 3;  // both streams are running by then

  bool ready() const { return ready_; }
  // Waits until both streams run (kSettleSeconds) and checks that the program's
  // stream reaches the server through its own libpulse client.
  void settle();
  qint64 programPid() const { return vosket_.p->processId(); }
  qint64 parecPid() const { return parec_.p->processId(); }
  QString dir() const { return server_->dir(); }
  // Waits for the program to end by itself, its recording run done and saved.
  bool programEndedWell();

 private:
  const char* name_;
  QProcessEnvironment env_;
  std::unique_ptr<PrivateSoundServer> server_;
  OwnedProcess vosket_, parec_;
  bool ready_ = false;
};

// The recording's stream: 44.1 kHz, 16-bit, stereo (the program's default recording format).
constexpr int kRecordingRate = 44100;
constexpr int kRecordingChannels = 2;
