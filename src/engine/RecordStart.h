// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a take begins, in frames of the recording: with some of the sound heard before it started
// (the pre-roll), and at once or at a level trigger that waits for sound and may pause on silence.
#include <QtGlobal>

struct LevelTriggerSettings {
  float threshold = 0;       // a frame is sound when a sample of it reaches this (0 to 1 of full scale)
  qint64 soundFrames = 1;    // frames of sound in a row that start the recording or resume it
  qint64 silenceFrames = 0;  // frames of silence in a row that pause it; 0: it never pauses
};

struct RecordStart {
  qint64 preRollFrames = 0;  // at most this much heard before the start goes first into the take
  bool triggered = false;    // wait for sound (trigger) before anything is written
  LevelTriggerSettings trigger;
  static RecordStart withPreRoll(qint64 frames) {
    RecordStart start;
    start.preRollFrames = frames;
    return start;
  }
  // The frames the input keeps heard while nothing is written, to hand a take its pre-roll and
  // the sound that set the trigger off.
  qint64 heldFrames() const { return preRollFrames + (triggered ? trigger.soundFrames : 0); }
};
