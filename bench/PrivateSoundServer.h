// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A private PulseAudio server for the measures that record through the sound server's backend: a
// null sink "vosket_tone" played by a 440 Hz sine, whose monitor is the default source. Started
// by the constructor, ended by the destructor on every path.
#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "Bench.h"

class PrivateSoundServer {
 public:
  // The source the sine plays into, the server's default.
  static const QString kSource;

  // env becomes the environment of the server's clients: their home, runtime and configuration
  // folders are the server's own.
  explicit PrivateSoundServer(QProcessEnvironment& env);
  bool ready() const { return ready_; }
  QString dir() const { return dir_.path(); }
  // The server's address, as PULSE_SERVER takes it: for a client in this very process.
  QString address() const;

  // pactl's output, or empty when it failed.
  QByteArray query(const QStringList& args) const;

  // Keeps the default source delivering in real time from here on, as a sound card's input does:
  // a null sink renders in blocks of up to two seconds while nothing asks it for less, so a stream
  // that starts on its idle monitor may wait that long for its first sound. A keeper stream
  // records it at a short latency (and throws the sound away) until the server ends. True once
  // two seconds of sound have come through it.
  bool keepSourceRunning();

 private:
  bool pactl(const QStringList& args) const;

  QTemporaryDir dir_;
  QProcessEnvironment env_;
  OwnedProcess daemon_;
  OwnedProcess keeper_;
  bool ready_ = false;
};
