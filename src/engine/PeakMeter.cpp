// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/PeakMeter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

float SampleMagnitude(const unsigned char* p, SampleType type) {
  switch (type) {
    case SampleType::U8: return std::abs(static_cast<int>(*p) - 128) / 128.0f;
    case SampleType::S16: {
      std::int16_t v;
      std::memcpy(&v, p, 2);
      return std::abs(static_cast<int>(v)) / 32768.0f;
    }
    case SampleType::S24: {
      const std::int32_t v = static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) << 8 |
                                                       static_cast<std::uint32_t>(p[1]) << 16 |
                                                       static_cast<std::uint32_t>(p[2]) << 24) >> 8;
      return static_cast<float>(std::abs(v)) / 8388608.0f;
    }
    case SampleType::S32: {
      std::int32_t v;
      std::memcpy(&v, p, 4);
      return static_cast<float>(std::abs(static_cast<std::int64_t>(v)) / 2147483648.0);
    }
    case SampleType::F32: {
      float v;
      std::memcpy(&v, p, 4);
      return std::isfinite(v) ? std::min(std::abs(v), 1.0f) : 0.0f;
    }
  }
  return 0.0f;
}

void PeakMeter::measure(const void* frames, unsigned long count, const StreamFormat& format) {
  const int channels = std::min(format.channels, kMaxChannels);
  const int sampleBytes = format.bytesPerSample();
  const int frameBytes = format.bytesPerFrame();
  const auto* base = static_cast<const unsigned char*>(frames);
  for (int c = 0; c < channels; ++c) {
    float peak = 0.0f;
    const unsigned char* p = base + c * sampleBytes;
    for (unsigned long f = 0; f < count; ++f, p += frameBytes) peak = std::max(peak, SampleMagnitude(p, format.sample));
    float held = peaks_[static_cast<size_t>(c)].load(std::memory_order_relaxed);
    while (peak > held && !peaks_[static_cast<size_t>(c)].compare_exchange_weak(held, peak, std::memory_order_relaxed)) {
    }
  }
}

std::vector<float> PeakMeter::take(int channels) {
  std::vector<float> out(static_cast<size_t>(std::clamp(channels, 0, kMaxChannels)));
  for (size_t c = 0; c < out.size(); ++c) out[c] = peaks_[c].exchange(0.0f, std::memory_order_relaxed);
  return out;
}

double PeakToDbfs(float peak) {
  if (peak <= 0.0f) return -std::numeric_limits<double>::infinity();
  return 20.0 * std::log10(static_cast<double>(peak));
}
