// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/PeakMeter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/SampleLevel.h"

// Turns blocks of samples into per-channel peaks: measure hands each channel's loudest scaled
// value to raise, which keeps the larger one in an atomic slot until take empties it.
float SampleMagnitude(const unsigned char* p, SampleType type) {
  return WithSampleLevel(type, [p](auto level) { return level.scale(level.raw(p)); });
}

void PeakMeter::measure(const void* frames, unsigned long count, const StreamFormat& format) {
  const int channels = std::min(format.channels, kMaxChannels);
  const int sampleBytes = format.bytesPerSample();
  const int frameBytes = format.bytesPerFrame();
  const auto* base = static_cast<const unsigned char*>(frames);
  // The type is chosen once a block and the samples compared raw: this runs in the audio callback
  // for every block of every stream.
  WithSampleLevel(format.sample, [&](auto level) {
    using Level = decltype(level);
    // Channels are interleaved: with two channels of 2-byte samples, channel 1 starts at byte 2
    // and steps 4 bytes a frame.
    for (int c = 0; c < channels; ++c) {
      typename Level::Raw loudest{};
      const unsigned char* p = base + c * sampleBytes;
      for (unsigned long f = 0; f < count; ++f, p += frameBytes) loudest = std::max(loudest, Level::raw(p));
      raise(c, Level::scale(loudest));
    }
    return 0;
  });
}

void PeakMeter::raise(int channel, float peak) {
  auto& held = peaks_[static_cast<size_t>(channel)];
  float now = held.load(std::memory_order_relaxed);
  // A failed exchange reloads now, so a take in between is noticed and the peak is stored against
  // the emptied slot instead of being lost.
  while (peak > now && !held.compare_exchange_weak(now, peak, std::memory_order_relaxed)) {
  }
}

std::vector<float> PeakMeter::take(int channels) {
  std::vector<float> out(static_cast<size_t>(std::clamp(channels, 0, kMaxChannels)));
  // Reading and clearing are one step, so a peak raised meanwhile counts in this interval or the
  // next.
  for (size_t c = 0; c < out.size(); ++c) out[c] = peaks_[c].exchange(0.0f, std::memory_order_relaxed);
  return out;
}

double PeakToDbfs(float peak) {
  // Half of full scale gives about -6.02.
  if (peak <= 0.0f) return -std::numeric_limits<double>::infinity();
  return 20.0 * std::log10(static_cast<double>(peak));
}
