// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/StayAwake.h"

#include "platform/SleepInhibitor.h"

StayAwake::StayAwake(Transport& transport, SleepInhibitor& inhibitor)
    : transport_(transport), inhibitor_(inhibitor) {
  connect(&transport_, &Transport::changed, this, &StayAwake::update);
  update();
}

StayAwake::~StayAwake() {
  if (held_) inhibitor_.release();
}

void StayAwake::setWaitingForStart(bool on) {
  waitingForStart_ = on;
  update();
}

void StayAwake::update() {
  const Transport::State state = transport_.state();
  const bool recording = state == Transport::State::Recording || state == Transport::State::RecordPaused;
  const bool wanted = recording || waitingForStart_;
  if (wanted == held_) return;
  held_ = wanted;
  // The reason the desktop shows is the first that asked; an inhibit that holds stays as it is.
  if (held_) inhibitor_.hold(recording ? tr("録音中") : tr("録音の開始待ち"));
  else inhibitor_.release();
}
