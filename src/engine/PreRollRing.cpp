// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/PreRollRing.h"

#include <algorithm>
#include <cstring>

PreRollRing::PreRollRing(qint64 capacityFrames, int frameBytes)
    : bytes_(static_cast<size_t>(std::max<qint64>(capacityFrames, 0) * frameBytes)),
      capacity_(std::max<qint64>(capacityFrames, 0)), frameBytes_(frameBytes) {}

void PreRollRing::push(const char* frames, qint64 count) {
  held_ = std::min(held_ + count, capacity_);
  // Only the last capacity_ frames of a long push can stay.
  const qint64 dropped = std::max<qint64>(count - capacity_, 0);
  frames += dropped * frameBytes_;
  end_ += dropped;
  count -= dropped;
  while (count > 0) {
    const qint64 at = end_ % capacity_;
    const qint64 n = std::min(count, capacity_ - at);
    std::memcpy(bytes_.data() + at * frameBytes_, frames, static_cast<size_t>(n * frameBytes_));
    frames += n * frameBytes_;
    count -= n;
    end_ += n;
  }
}

qint64 PreRollRing::read(qint64 from, qint64 count, char* out) const {
  if (from < first() || from >= end_ || count <= 0) return 0;
  const qint64 at = from % capacity_;
  const qint64 n = std::min({count, end_ - from, capacity_ - at});
  std::memcpy(out, bytes_.data() + at * frameBytes_, static_cast<size_t>(n * frameBytes_));
  return n;
}

void PreRollRing::skip(qint64 count) {
  // What is held no longer runs up to the stream's end: none of it may open a later take.
  end_ += count;
  held_ = 0;
}
