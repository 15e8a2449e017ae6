// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A sample's distance from silence for each stored sample type, in two steps: a raw value that
// orders as the distance does (an integer's magnitude), and its scale to a fraction of full
// scale (0 to 1). The peak of many samples is the scale of their largest raw value, so a loop
// over a block compares raw values and scales once; WithSampleLevel chooses the type once a block,
// not once a sample.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/AudioBackend.h"

namespace sample_level {

struct U8 {
  using Raw = int;
  static Raw raw(const unsigned char* p) { return std::abs(static_cast<int>(*p) - 128); }
  static float scale(Raw r) { return static_cast<float>(r) / 128.0f; }
};
struct S16 {
  using Raw = int;
  static Raw raw(const unsigned char* p) {
    std::int16_t v;
    std::memcpy(&v, p, 2);
    return std::abs(static_cast<int>(v));
  }
  static float scale(Raw r) { return static_cast<float>(r) / 32768.0f; }
};
struct S24 {
  using Raw = std::int32_t;
  static Raw raw(const unsigned char* p) {
    const std::int32_t v = static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) << 8 |
                                                     static_cast<std::uint32_t>(p[1]) << 16 |
                                                     static_cast<std::uint32_t>(p[2]) << 24) >> 8;
    return std::abs(v);
  }
  static float scale(Raw r) { return static_cast<float>(r) / 8388608.0f; }
};
struct S32 {
  using Raw = std::int64_t;
  static Raw raw(const unsigned char* p) {
    std::int32_t v;
    std::memcpy(&v, p, 4);
    return std::abs(static_cast<std::int64_t>(v));
  }
  static float scale(Raw r) { return static_cast<float>(static_cast<double>(r) / 2147483648.0); }
};
struct F32 {
  using Raw = float;  // already the fraction: not-a-number and infinities count as silence
  static Raw raw(const unsigned char* p) {
    float v;
    std::memcpy(&v, p, 4);
    return std::isfinite(v) ? std::min(std::abs(v), 1.0f) : 0.0f;
  }
  static float scale(Raw r) { return r; }
};

}  // namespace sample_level

// Calls f with the level type of `type` (sample_level::S16{} and so on) and returns its result.
template <class F>
auto WithSampleLevel(SampleType type, F&& f) {
  switch (type) {
    case SampleType::U8: return f(sample_level::U8{});
    case SampleType::S16: return f(sample_level::S16{});
    case SampleType::S24: return f(sample_level::S24{});
    case SampleType::S32: return f(sample_level::S32{});
    case SampleType::F32: return f(sample_level::F32{});
  }
  return f(sample_level::S16{});
}
