// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Content.h"

#include <algorithm>

qint64 Content::frames() const {
  qint64 n = 0;
  for (const Segment& s : segments_) n += s.frames;
  return n;
}

// Empty segments are dropped here and in insert(), so a zero-length run never enters the list.
void Content::append(Segment s) {
  if (s.frames > 0) segments_.push_back(std::move(s));
}

// With blockAlign 4, cutting a 100-frame segment at byteOffset 44 at frame 30 leaves 30 frames
// there and a tail of 70 at 44 + 120 = 164. A frame already on a boundary or outside the content
// changes nothing.
void Content::splitAt(qint64 frame) {
  qint64 start = 0;
  for (size_t i = 0; i < segments_.size(); ++i) {
    Segment& s = segments_[i];
    if (frame > start && frame < start + s.frames) {
      Segment tail = s;
      const qint64 head = frame - start;
      tail.byteOffset += head * blockAlign_;
      tail.frames -= head;
      s.frames = head;
      // The insertion may reallocate the vector and leave s dangling, so the head is shortened
      // first.
      segments_.insert(segments_.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(tail));
      return;
    }
    start += s.frames;
  }
}

void Content::insert(qint64 at, Segment s) {
  if (s.frames <= 0) return;
  splitAt(at);
  qint64 start = 0;
  auto it = segments_.begin();
  while (it != segments_.end() && start < at) start += (it++)->frames;
  segments_.insert(it, std::move(s));
}

void Content::erase(qint64 from, qint64 to) {
  if (to <= from) return;
  splitAt(from);
  splitAt(to);
  qint64 start = 0;
  std::vector<Segment> kept;
  for (Segment& s : segments_) {
    const qint64 length = s.frames;
    // After both splits each segment lies wholly inside or outside the range: erasing [30, 50)
    // from 100 frames gives 30, 20 and 50, and drops the 20.
    if (start < from || start >= to) kept.push_back(std::move(s));
    start += length;
  }
  segments_ = std::move(kept);
}

bool Content::forEachRun(qint64 from, qint64 count,
                         const std::function<bool(const SourceFile&, qint64, qint64)>& fn) const {
  qint64 start = 0;
  for (const Segment& s : segments_) {
    const qint64 end = start + s.frames;
    const qint64 a = std::max(from, start), b = std::min(from + count, end);
    if (a < b && !fn(*s.source, s.byteOffset + (a - start) * blockAlign_, (b - a) * blockAlign_)) return false;
    start = end;
    if (start >= from + count) break;
  }
  return true;
}
