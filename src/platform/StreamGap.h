// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Frames a device dropped between two callbacks, from the stream times of their first frames:
// what the gap holds beyond the previous block. An overflow flag says only that something was
// lost, not how much; the clock says how much. Zero when the times are unknown (0) or do not move
// forward.
#include <cmath>
#include <cstdint>

inline std::uint64_t FramesMissedBetween(double previousTime, unsigned long previousFrames, double time, int rate) {
  if (previousTime <= 0.0 || time <= previousTime || rate <= 0) return 0;
  const double gap = std::round((time - previousTime) * rate) - static_cast<double>(previousFrames);
  return gap > 0.0 ? static_cast<std::uint64_t>(gap) : 0;
}
