// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/LevelTrigger.h"

#include "engine/PeakMeter.h"

LevelTrigger::LevelTrigger(const LevelTriggerSettings& settings, const StreamFormat& format)
    : settings_(settings), format_(format) {}

bool LevelTrigger::isSound(const unsigned char* frame) const {
  const int sampleBytes = format_.bytesPerSample();
  for (int c = 0; c < format_.channels; ++c) {
    if (SampleMagnitude(frame + c * sampleBytes, format_.sample) >= settings_.threshold) return true;
  }
  return false;
}

qint64 LevelTrigger::scan(const char* frames, qint64 count, bool* turned) {
  *turned = false;
  const qint64 needed = hearing_ ? settings_.silenceFrames : settings_.soundFrames;
  if (hearing_ && needed <= 0) return count;  // nothing pauses it
  const int frameBytes = format_.bytesPerFrame();
  const auto* p = reinterpret_cast<const unsigned char*>(frames);
  for (qint64 i = 0; i < count; ++i, p += frameBytes) {
    const bool speaksForTurning = isSound(p) != hearing_;
    run_ = speaksForTurning ? run_ + 1 : 0;
    if (run_ >= needed) {
      hearing_ = !hearing_;
      run_ = 0;
      *turned = true;
      return i + 1;
    }
  }
  return count;
}
