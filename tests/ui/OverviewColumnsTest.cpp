// The overview strip's columns: for each pixel column the rows of the lowest and highest sample of
// each channel, on summaries built by hand (a ramp, a square, silence; mono and stereo), a summary
// still being built, and a file shorter than the strip is wide.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/WaveSummary.h"
#include "ui/OverviewColumns.h"

namespace {

// A summary of frames frames whose channel c's sample at frame f is sample(f, c).
template <typename F>
std::unique_ptr<WaveSummary> Summary(int channels, qint64 frames, F sample, bool finish = true) {
  auto s = std::make_unique<WaveSummary>(channels);
  s->setExpectedFrames(frames);
  std::vector<qint16> data(size_t(frames * channels));
  for (qint64 f = 0; f < frames; ++f) {
    for (int c = 0; c < channels; ++c) data[size_t(f * channels + c)] = sample(f, c);
  }
  s->append(data.data(), frames);
  if (finish) s->finish();
  return s;
}

// A ramp from the lowest to the highest sample over frames frames.
qint16 Ramp(qint64 f, qint64 frames) { return qint16(-32768 + f * 65535 / (frames - 1)); }

}  // namespace

TEST(OverviewColumns, SampleRowsSpanEachChannelsBand) {
  // Full scale reaches the band's top row and the lowest sample its bottom row; silence lies in
  // the middle.
  EXPECT_EQ(SampleRow(32767, 0, 50), 0);
  EXPECT_EQ(SampleRow(-32768, 0, 50), 49);
  EXPECT_EQ(SampleRow(0, 0, 50), 24);
  EXPECT_EQ(SampleRow(32767, 25, 50), 25);
  EXPECT_EQ(SampleRow(-32768, 25, 50), 49);
  EXPECT_EQ(ChannelBandTop(51, 2, 1), 25);
  EXPECT_EQ(ChannelBandTop(51, 2, 2), 51);
}

TEST(OverviewColumns, ARampRisesColumnByColumnInMonoAndStereo) {
  // 64 columns of 1024 frames each: every column holds four whole fine blocks, so its extent is
  // exactly its first and last frame's samples. In stereo, channel 1 falls as channel 0 rises.
  constexpr int kWidth = 64, kHeight = 60;
  constexpr qint64 kFrames = 1024 * kWidth;
  for (int channels : {1, 2}) {
    SCOPED_TRACE(channels);
    const auto s = Summary(channels, kFrames, [](qint64 f, int c) {
      return c == 0 ? Ramp(f, kFrames) : Ramp(kFrames - 1 - f, kFrames);
    });
    const OverviewColumns cols = ComputeOverviewColumns(*s, kWidth, kHeight);
    ASSERT_EQ(cols.width, kWidth);
    ASSERT_EQ(cols.channels, channels);
    for (int c = 0; c < channels; ++c) {
      const int top = ChannelBandTop(kHeight, channels, c), bottom = ChannelBandTop(kHeight, channels, c + 1);
      for (int x = 0; x < kWidth; ++x) {
        const qint64 first = x * 1024, last = first + 1023;
        const qint16 low = c == 0 ? Ramp(first, kFrames) : Ramp(kFrames - 1 - last, kFrames);
        const qint16 high = c == 0 ? Ramp(last, kFrames) : Ramp(kFrames - 1 - first, kFrames);
        const ColumnExtent& e = cols.at(x, c);
        ASSERT_FALSE(e.empty) << x;
        EXPECT_EQ(e.top, SampleRow(high, top, bottom)) << "channel " << c << " column " << x;
        EXPECT_EQ(e.bottom, SampleRow(low, top, bottom)) << "channel " << c << " column " << x;
      }
    }
    // The ends of the ramp reach the ends of channel 0's band.
    EXPECT_EQ(cols.at(0, 0).bottom, ChannelBandTop(kHeight, channels, 1) - 1);
    EXPECT_EQ(cols.at(kWidth - 1, 0).top, 0);
  }
}

TEST(OverviewColumns, ASquareFillsItsBandAndSilenceStaysOnTheMiddleRow) {
  // Channel 0: +-16384 changing every 512 frames; channel 1: silence, 37 columns that do not
  // fall on block edges.
  constexpr int kWidth = 37, kHeight = 41;
  constexpr qint64 kFrames = 100'000;
  const auto s = Summary(2, kFrames, [](qint64 f, int c) {
    return c == 1 ? qint16(0) : qint16((f / 512) % 2 ? -16384 : 16384);
  });
  const OverviewColumns cols = ComputeOverviewColumns(*s, kWidth, kHeight);
  const int mid = ChannelBandTop(kHeight, 2, 1);
  for (int x = 0; x < kWidth; ++x) {
    EXPECT_EQ(cols.at(x, 0).top, SampleRow(16384, 0, mid)) << x;
    EXPECT_EQ(cols.at(x, 0).bottom, SampleRow(-16384, 0, mid)) << x;
    EXPECT_EQ(cols.at(x, 1).top, SampleRow(0, mid, kHeight)) << x;
    EXPECT_EQ(cols.at(x, 1).bottom, SampleRow(0, mid, kHeight)) << x;
  }
}

TEST(OverviewColumns, WhatIsNotSummarisedYetIsEmpty) {
  // Half of 204,800 frames (800 fine blocks) summarised, the rest still to come: the left half is
  // drawn, the right half is not.
  constexpr int kWidth = 100;
  auto s = Summary(1, 102'400, [](qint64, int) { return qint16(8000); }, false);
  s->setExpectedFrames(204'800);
  const OverviewColumns cols = ComputeOverviewColumns(*s, kWidth, 30);
  for (int x = 0; x < kWidth; ++x) EXPECT_EQ(cols.at(x, 0).empty, x >= 50) << x;
  EXPECT_EQ(cols.at(49, 0).top, SampleRow(8000, 0, 30));
}

TEST(OverviewColumns, AFileShorterThanTheStripHasNoGaps) {
  // 300 frames over 600 columns: two columns per frame, and none of them empty.
  const auto s = Summary(1, 300, [](qint64 f, int) { return qint16(f < 150 ? 1000 : -1000); });
  const OverviewColumns cols = ComputeOverviewColumns(*s, 600, 20);
  for (int x = 0; x < 600; ++x) EXPECT_FALSE(cols.at(x, 0).empty) << x;
  // An empty summary draws nothing.
  WaveSummary none(1);
  none.finish();
  const OverviewColumns nothing = ComputeOverviewColumns(none, 600, 20);
  for (int x = 0; x < 600; ++x) EXPECT_TRUE(nothing.at(x, 0).empty) << x;
}

TEST(OverviewColumns, AZoomedViewDrawsWhatTheWholeFileDrawsAtThatScale) {
  // A view of span frames from first over 64 columns is the same as the whole file over as many
  // columns as the file holds spans of it, from the view's first column on; down to a fine block
  // (256 frames) a column.
  constexpr int kWidth = 64, kHeight = 40;
  constexpr qint64 kFrames = 1 << 20;
  const auto s = Summary(2, kFrames, [](qint64 f, int c) {
    return c == 0 ? Ramp(f, kFrames) : qint16((f / 300) % 2 ? -9000 : 12000);
  });
  const struct {
    qint64 first, span;
  } views[] = {{0, kFrames}, {kFrames / 2, kFrames / 2}, {kFrames / 4, kFrames / 16}, {65536 * 3, 256 * kWidth}};
  for (const auto& v : views) {
    SCOPED_TRACE(v.span);
    const OverviewColumns zoomed = ComputeOverviewColumns(*s, kWidth, kHeight, v.first, v.span);
    const int wholeWidth = int(kFrames / (v.span / kWidth));
    const int offset = int(v.first / (v.span / kWidth));
    const OverviewColumns whole = ComputeOverviewColumns(*s, wholeWidth, kHeight);
    for (int x = 0; x < kWidth; ++x) {
      for (int c = 0; c < 2; ++c) {
        ASSERT_FALSE(zoomed.at(x, c).empty);
        EXPECT_EQ(zoomed.at(x, c).top, whole.at(offset + x, c).top) << x;
        EXPECT_EQ(zoomed.at(x, c).bottom, whole.at(offset + x, c).bottom) << x;
      }
    }
  }
  // The finest view's ramp rises by the samples of 256 frames a column.
  const OverviewColumns finest = ComputeOverviewColumns(*s, kWidth, 65536, 65536 * 3, 256 * kWidth);
  for (int x = 0; x < kWidth; ++x) {
    const qint64 from = 65536 * 3 + 256 * x;
    EXPECT_EQ(finest.at(x, 0).top, SampleRow(Ramp(from + 255, kFrames), 0, 32768)) << x;
    EXPECT_EQ(finest.at(x, 0).bottom, SampleRow(Ramp(from, kFrames), 0, 32768)) << x;
  }
}
