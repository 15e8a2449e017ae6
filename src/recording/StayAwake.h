// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps the desktop awake (no suspend, no idle) while a recording runs or is paused, and while the
// program waits to start one: at a set time, or for sound. One inhibit however many of these hold
// at once, let go when the last ends (a stop, an error that ends the recording, the file closed).
#include <QObject>

#include "transport/Transport.h"

class SleepInhibitor;

class StayAwake final : public QObject {
  Q_OBJECT
 public:
  // Watches transport; transport and inhibitor must outlive it.
  StayAwake(Transport& transport, SleepInhibitor& inhibitor);
  ~StayAwake() override;  // lets go of the inhibit

  // The record timer's wait for its start time begins (on) or ends (off). A recording armed by
  // the level trigger is a recording run already, so it needs no wait of its own.
  void setWaitingForStart(bool on);
  bool holds() const { return held_; }

 private:
  void update();

  Transport& transport_;
  SleepInhibitor& inhibitor_;
  bool waitingForStart_ = false;
  bool held_ = false;
};
