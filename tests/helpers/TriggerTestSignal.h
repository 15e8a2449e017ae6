// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The input of the level-trigger tests: faint noise, a tone from 1 s to 1.5 s, faint noise again,
// a second tone from 3.5 s to 4 s, then faint noise; every sample tells its frame, so that a take
// shows which frames it holds. The trigger: 0.1 of full scale, 100 ms of sound to start, 1 s of
// silence to pause, and 0.25 s of pre-roll.
#include <cstdint>

#include "engine/RecordStart.h"

inline std::int16_t TriggerTestSignal(std::uint64_t frame, int rate) {
  const std::uint64_t r = static_cast<std::uint64_t>(rate);
  const bool tone = (frame >= r && frame < r * 3 / 2) || (frame >= r * 7 / 2 && frame < r * 4);
  return static_cast<std::int16_t>(tone ? 8000 + frame % 100 : frame % 50);
}

inline RecordStart TriggerTestStart(int rate) {
  RecordStart start;
  start.preRollFrames = rate / 4;
  start.triggered = true;
  start.trigger = {0.1f, rate / 10, rate};
  return start;
}
