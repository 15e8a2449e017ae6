// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The last frames of the input heard while nothing is written into a take, by their frame number
// in the stream, so that a take can begin with the sound before its start. The disk thread's own:
// no lock, and its memory is taken once.
#include <QtGlobal>
#include <vector>

class PreRollRing {
 public:
  PreRollRing(qint64 capacityFrames, int frameBytes);

  // Appends the next frames of the stream (frame numbers follow on from the last ones).
  void push(const char* frames, qint64 count);
  // Frames [first(), end()) are held; end() is the stream's frames pushed so far.
  qint64 first() const { return end_ - held_; }
  qint64 end() const { return end_; }
  // Copies up to `count` held frames from frame `from` (first() <= from < end()) into out;
  // returns the frames copied (a piece that ends at the ring's wrap or at end()).
  qint64 read(qint64 from, qint64 count, char* out) const;
  // Counts `count` frames as passed without holding them (they went into the take).
  void skip(qint64 count);

 private:
  std::vector<char> bytes_;
  qint64 capacity_;
  int frameBytes_;
  qint64 end_ = 0;
  qint64 held_ = 0;
};
