#pragma once
// The picture of a file's sound used for drawing it. Qt Core only.
#include <QtGlobal>
#include <mutex>
#include <vector>

// Lowest and highest sample of a stretch of one channel, scaled to 16-bit signed: 8-bit unsigned
// is centred ((v - 128) * 256), 24- and 32-bit integer keep their top 16 bits, float is scaled by
// 32767 and clamped. empty: nothing of the stretch has been summarised yet.
struct SampleRange {
  qint16 low = 0;
  qint16 high = 0;
  bool empty = true;
};

// The picture of a file's sound used for drawing it: for each channel the lowest and highest
// sample of every 256 frames (fine level) and every 65,536 frames (coarse level). One writer
// thread appends while any number of readers on other threads read what is done.
class WaveSummary {
 public:
  static constexpr qint64 kFineFrames = 256;
  static constexpr qint64 kCoarseFrames = 65536;

  explicit WaveSummary(int channels);
  int channels() const;
  qint64 frames() const;          // frames summarised so far
  qint64 expectedFrames() const;  // the length it is being built for (grows while recording)
  bool done() const;              // the writer has finished
  // Blocks of each level (the last may be partial), for tests and drawing.
  SampleRange fineBlock(int channel, qint64 index) const;
  SampleRange coarseBlock(int channel, qint64 index) const;
  // Low and high of channel over every fine block that overlaps frames [from, to) and is done,
  // taking whole coarse blocks inside the stretch from the coarse level.
  SampleRange range(int channel, qint64 from, qint64 to) const;

  // Writer side (one thread at a time).
  void setExpectedFrames(qint64 frames);
  void append(const qint16* interleaved, qint64 frames);
  void finish();

 private:
  SampleRange block(const std::vector<SampleRange>& level, int channel, qint64 index) const;

  const int channels_;
  mutable std::mutex mutex_;
  qint64 frames_ = 0;
  qint64 expected_ = 0;
  bool done_ = false;
  std::vector<SampleRange> fine_;    // block-major: index * channels + channel
  std::vector<SampleRange> coarse_;  // the same
};
