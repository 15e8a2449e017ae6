// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The peak of each channel since it was last read. The audio callback raises it for every block
// (atomics only: no lock, no allocation); the user-interface thread takes it, which starts the
// next interval, a few dozen times a second.
#include <array>
#include <atomic>
#include <vector>

#include "platform/AudioBackend.h"

class PeakMeter {
 public:
  static constexpr int kMaxChannels = 8;  // channels past these are not measured

  // Audio thread: the frames of one block, in the stream's format.
  void measure(const void* frames, unsigned long count, const StreamFormat& format);
  // Any thread: each channel's peak since the last take, as a fraction of full scale (0 to 1).
  std::vector<float> take(int channels);

 private:
  void raise(int channel, float peak);

  std::array<std::atomic<float>, kMaxChannels> peaks_{};
};

// One sample's distance from silence, as a fraction of full scale (0 to 1).
float SampleMagnitude(const unsigned char* sample, SampleType type);
// A fraction of full scale in dBFS; silence is -infinity.
double PeakToDbfs(float peak);
