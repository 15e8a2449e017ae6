// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tells sound from silence frame by frame for a level-triggered recording: it waits until
// soundFrames frames in a row reach the threshold, and then (when silenceFrames is set) until
// that many frames in a row stay below it, and so on. Counted in frames, never in time, so that
// the same input always turns it at the same frame. The disk thread's own.
#include <QtGlobal>

#include "engine/RecordStart.h"
#include "platform/AudioBackend.h"

class LevelTrigger {
 public:
  LevelTrigger(const LevelTriggerSettings& settings, const StreamFormat& format);

  bool hearing() const { return hearing_; }
  qint64 soundFrames() const { return settings_.soundFrames; }  // sound started it, and no silence has paused it since
  // Looks at up to `count` frames; returns how many it took: all of them, or those up to and
  // including the frame at which it turned (then *turned is true and hearing() has changed).
  qint64 scan(const char* frames, qint64 count, bool* turned);

 private:
  LevelTriggerSettings settings_;
  StreamFormat format_;
  bool hearing_ = false;
  qint64 run_ = 0;  // frames in a row that speak for turning
};
