/*
 * Folds 16-bit samples into low/high pairs at two block sizes and answers range queries from them.
 * append() widens the fine and the coarse block of a sample under one lock, so readers find both
 * levels in step and range() can take one coarse block in place of 256 fine ones. Calls that touch
 * the growing state lock mutex_ once, as it is not recursive.
 */
#include "engine/WaveSummary.h"

#include <algorithm>

namespace {

void Widen(SampleRange& r, qint16 low, qint16 high) {
  // The zeros of an empty range are no samples: widened instead of replaced, a stretch of 5 to 9
  // would get low 0.
  if (r.empty) {
    r = {low, high, false};
    return;
  }
  r.low = std::min(r.low, low);
  r.high = std::max(r.high, high);
}

}  // namespace

WaveSummary::WaveSummary(int channels) : channels_(std::max(channels, 1)) {}

int WaveSummary::channels() const { return channels_; }

qint64 WaveSummary::frames() const {
  std::lock_guard lock(mutex_);
  return frames_;
}

qint64 WaveSummary::expectedFrames() const {
  std::lock_guard lock(mutex_);
  return std::max(expected_, frames_);
}

bool WaveSummary::done() const {
  std::lock_guard lock(mutex_);
  return done_;
}

// Takes no lock itself, so callers must hold mutex_; a block not yet reached comes back empty.
SampleRange WaveSummary::block(const std::vector<SampleRange>& level, int channel,
                               qint64 index) const {
  if (channel < 0 || channel >= channels_ || index < 0) return {};
  const qint64 at = index * channels_ + channel;
  return at < qint64(level.size()) ? level[size_t(at)] : SampleRange{};
}

SampleRange WaveSummary::fineBlock(int channel, qint64 index) const {
  std::lock_guard lock(mutex_);
  return block(fine_, channel, index);
}

SampleRange WaveSummary::coarseBlock(int channel, qint64 index) const {
  std::lock_guard lock(mutex_);
  return block(coarse_, channel, index);
}

SampleRange WaveSummary::range(int channel, qint64 from, qint64 to) const {
  std::lock_guard lock(mutex_);
  SampleRange out;
  if (from < 0) from = 0;
  if (to <= from) return out;
  // The end rounds up so that a partly covered last block counts: to = 70000 gives endFine 274.
  const qint64 firstFine = from / kFineFrames, endFine = (to + kFineFrames - 1) / kFineFrames;
  constexpr qint64 finePerCoarse = kCoarseFrames / kFineFrames;
  for (qint64 i = firstFine; i < endFine;) {
    // For frames 0 to 70000, all summarised, coarse block 0 is read first, then fine blocks 256 to
    // 273.
    const bool coarseInside = i % finePerCoarse == 0 && i * kFineFrames >= from &&
                              (i + finePerCoarse) * kFineFrames <= to &&
                              (i + finePerCoarse) * kFineFrames <= frames_;
    const SampleRange r = coarseInside ? block(coarse_, channel, i / finePerCoarse)
                                       : block(fine_, channel, i);
    if (!r.empty) Widen(out, r.low, r.high);
    i += coarseInside ? finePerCoarse : 1;
  }
  return out;
}

void WaveSummary::setExpectedFrames(qint64 frames) {
  std::lock_guard lock(mutex_);
  expected_ = frames;
}

void WaveSummary::append(const qint16* interleaved, qint64 frames) {
  std::lock_guard lock(mutex_);
  for (qint64 f = 0; f < frames; ++f, ++frames_) {
    const qint64 fine = frames_ / kFineFrames, coarse = frames_ / kCoarseFrames;
    // Grows by a whole block of channels, whose new entries start empty.
    if (qint64(fine_.size()) <= fine * channels_) fine_.resize(size_t((fine + 1) * channels_));
    if (qint64(coarse_.size()) <= coarse * channels_) {
      coarse_.resize(size_t((coarse + 1) * channels_));
    }
    for (int c = 0; c < channels_; ++c) {
      const qint16 v = interleaved[f * channels_ + c];
      Widen(fine_[size_t(fine * channels_ + c)], v, v);
      Widen(coarse_[size_t(coarse * channels_ + c)], v, v);
    }
  }
}

void WaveSummary::finish() {
  std::lock_guard lock(mutex_);
  done_ = true;
}
