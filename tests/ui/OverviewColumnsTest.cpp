// SPDX-License-Identifier: GPL-3.0-or-later
// The overview strip's columns: for each pixel column the rows of the lowest and highest sample of
// each channel, on summaries built by hand (a ramp, a square, silence; mono and stereo), a summary
// still being built, and a file shorter than the strip is wide; below a fine block a column, from
// the samples themselves (their lowest and highest, and the line through them).
#include <gtest/gtest.h>

#include <cmath>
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

namespace {
// A span of stereo samples: a sine in channel 0, a ramp in channel 1.
SampleSpan SineAndRamp(qint64 first, qint64 frames) {
  SampleSpan s{first, frames, 2, {}};
  for (qint64 f = first; f < first + frames; ++f) {
    s.samples.push_back(qint16(std::lround(30000 * std::sin(double(f) / 7.0))));
    s.samples.push_back(qint16(-32768 + f * 13 % 65536));
  }
  return s;
}
}  // namespace

TEST(OverviewColumns, BelowAFineBlockAColumnShowsTheLowestAndHighestOfItsOwnSamples) {
  // A column of 100 and of 3 frames, from a view starting off the span's first frame.
  const SampleSpan span = SineAndRamp(1000, 200 * 100 + 2);
  for (const qint64 frames : {qint64(200 * 100), qint64(200 * 3)}) {
    SCOPED_TRACE(frames);
    std::vector<ColumnExtent> extents;
    ComputeSampleColumns(span, frames, 200, 100, 0, 200, extents, 1001);
    for (int x = 0; x < 200; ++x) {
      const qint64 from = ColumnFirstFrame(frames, 200, x, 1001), to = ColumnFirstFrame(frames, 200, x + 1, 1001);
      for (int c = 0; c < 2; ++c) {
        qint16 low = 32767, high = -32768;
        for (qint64 f = from; f < to; ++f) low = std::min(low, span.at(f, c)), high = std::max(high, span.at(f, c));
        const int top = ChannelBandTop(100, 2, c), bottom = ChannelBandTop(100, 2, c + 1);
        const ColumnExtent& e = extents[size_t(x * 2 + c)];
        ASSERT_FALSE(e.empty) << x;
        EXPECT_EQ(e.top, SampleRow(high, top, bottom)) << x << " channel " << c;
        EXPECT_EQ(e.bottom, SampleRow(low, top, bottom)) << x << " channel " << c;
      }
    }
  }
  // Columns the span does not hold are left to the summary's drawing.
  std::vector<ColumnExtent> extents(size_t(400));
  ComputeSampleColumns(SineAndRamp(0, 50), 200 * 100, 200, 100, 0, 200, extents, 0);
  EXPECT_TRUE(extents[0].empty);
}

TEST(OverviewColumns, AtEightColumnsAFrameTheLineGoesThroughEverySampleUnbroken) {
  constexpr int kWidth = 400, kHeight = 200;
  constexpr qint64 kFrames = kWidth / 8, kFirst = 500;
  const SampleSpan span = SineAndRamp(kFirst - 1, kFrames + 2);
  std::vector<ColumnExtent> extents;
  ComputeSampleColumns(span, kFrames, kWidth, kHeight, 0, kWidth, extents, kFirst);
  for (int c = 0; c < 2; ++c) {
    const int top = ChannelBandTop(kHeight, 2, c), bottom = ChannelBandTop(kHeight, 2, c + 1);
    for (qint64 f = kFirst; f < kFirst + kFrames; ++f) {
      // The sample sits at the middle of its frame's eight columns, between columns 8k+3 and 8k+4.
      const int x = int(f - kFirst) * 8 + 4, row = SampleRow(span.at(f, c), top, bottom);
      for (int col : {x - 1, x}) {
        const ColumnExtent& e = extents[size_t(col * 2 + c)];
        EXPECT_TRUE(e.top <= row && row <= e.bottom) << "frame " << f << " column " << col << " channel " << c;
      }
    }
    // Each column's rows meet the next one's: a line, not dots, and no taller than its ends need.
    for (int x = 0; x + 1 < kWidth; ++x) {
      const ColumnExtent &a = extents[size_t(x * 2 + c)], &b = extents[size_t((x + 1) * 2 + c)];
      EXPECT_TRUE(a.top <= b.bottom + 1 && b.top <= a.bottom + 1) << x << " channel " << c;
    }
  }
  EXPECT_TRUE(DrawsSampleLine(kFrames, kWidth));
  EXPECT_FALSE(DrawsSampleLine(kWidth / 2, kWidth));
}

TEST(OverviewColumns, SamplesOfEveryWidthScaleToTheSummarysSixteenBits) {
  EXPECT_EQ(ScaledSamples({-128, 127, 0}, 1), (std::vector<qint16>{-32768, 32512, 0}));
  EXPECT_EQ(ScaledSamples({-32768, 32767}, 2), (std::vector<qint16>{-32768, 32767}));
  EXPECT_EQ(ScaledSamples({-8388608, 8388607, 256}, 3), (std::vector<qint16>{-32768, 32767, 1}));
  EXPECT_EQ(ScaledSamples({qint32(-2147483647 - 1), 2147483647}, 4), (std::vector<qint16>{-32768, 32767}));
}
