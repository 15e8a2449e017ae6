// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/LevelTrigger.h"

#include "engine/SampleLevel.h"

// Counts frames in a row that contradict the current state and flips the state when they reach its
// limit. The run and the state outlast a call, so a run may span buffers; scan stops at a turn,
// and the rest of the buffer needs another call.
LevelTrigger::LevelTrigger(const LevelTriggerSettings& settings, const StreamFormat& format)
    : settings_(settings), format_(format) {}

qint64 LevelTrigger::scan(const char* frames, qint64 count, bool* turned) {
  *turned = false;
  const qint64 needed = hearing_ ? settings_.silenceFrames : settings_.soundFrames;
  if (hearing_ && needed <= 0) return count;  // nothing pauses it
  // The sample type is chosen once a call: an armed recording looks at every frame it hears.
  return WithSampleLevel(format_.sample, [&](auto level) {
    using Level = decltype(level);
    const int frameBytes = format_.bytesPerFrame();
    const int sampleBytes = format_.bytesPerSample();
    const int channels = format_.channels;
    const auto* p = reinterpret_cast<const unsigned char*>(frames);
    for (qint64 i = 0; i < count; ++i, p += frameBytes) {
      bool sound = false;
      for (int c = 0; c < channels && !sound; ++c) sound = Level::scale(Level::raw(p + c * sampleBytes)) >= settings_.threshold;
      // With 3 needed from silence, loud, loud, quiet, loud counts 1, 2, 0, 1 and does not turn.
      run_ = sound != hearing_ ? run_ + 1 : 0;
      if (run_ >= needed) {
        hearing_ = !hearing_;
        run_ = 0;
        *turned = true;
        return i + 1;
      }
    }
    return count;
  });
}
