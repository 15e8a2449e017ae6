// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the overview strip draws the sound: for each pixel column the rows that the lowest and
// highest sample of each channel reach, channels stacked top to bottom. Pure, so that the drawing
// can be checked for any summary and size without a window.
#include <QtGlobal>
#include <vector>

class WaveSummary;

struct ColumnExtent {
  int top = 0;     // the row of the highest sample
  int bottom = 0;  // the row of the lowest sample, top <= bottom
  bool empty = true;  // nothing of the column's stretch is summarised yet
};

struct OverviewColumns {
  int width = 0;
  int channels = 0;
  std::vector<ColumnExtent> extents;  // column x, channel c at x * channels + c
  const ColumnExtent& at(int x, int channel) const { return extents[size_t(x * channels + channel)]; }
};

// The first frame of column x when totalFrames are spread over width columns, the first column
// starting at viewFirst (a zoomed view's first frame; 0 for the whole file).
qint64 ColumnFirstFrame(qint64 totalFrames, int width, int x, qint64 viewFirst = 0);
// The stretch the strip spans while a recording grows to frames at rate: a minute, doubled as often
// as it takes to hold them, so that the columns drawn stay where they are until it doubles.
qint64 GrowingSpanFrames(qint64 frames, int rate);
// The band of rows of channel c, [top, bottom), when channels share height rows.
int ChannelBandTop(int height, int channels, int channel);
// The row of a sample in a band of rows [top, bottom): full scale at the band's top row, the
// lowest sample at its bottom row.
int SampleRow(qint16 sample, int bandTop, int bandBottom);

// The extents of columns [firstColumn, endColumn) of the stretch of totalFrames frames from
// viewFirst (the whole file: the summary's expected length, or its frames when more; or a zoomed
// view's span) spread over width columns. The summary's channels share height rows, each
// channel's band top to bottom in channel order. A column narrower than a fine block shows the
// block it lies in.
void ComputeColumns(const WaveSummary& summary, qint64 totalFrames, int width, int height, int firstColumn,
                    int endColumn, std::vector<ColumnExtent>& extents, qint64 viewFirst = 0);
// The columns of the whole file, or of spanFrames frames from viewFirst when spanFrames > 0.
OverviewColumns ComputeOverviewColumns(const WaveSummary& summary, int width, int height, qint64 viewFirst = 0,
                                       qint64 spanFrames = 0);

// Samples of the frames [first, first + frames) of a span, interleaved by channel, scaled to 16 bits.
struct SampleSpan {
  qint64 first = 0;
  qint64 frames = 0;
  int channels = 0;
  std::vector<qint16> samples;
  bool holds(qint64 from, qint64 to) const { return frames > 0 && from >= first && to <= first + frames; }
  qint16 at(qint64 frame, int channel) const { return samples[size_t((frame - first) * channels + channel)]; }
};
// The samples of a file (signed, of bytesPerSample bytes each) on the 16-bit scale the summary has.
std::vector<qint16> ScaledSamples(const std::vector<qint32>& samples, int bytesPerSample);
// Columns [firstColumn, endColumn) of totalFrames from viewFirst over width columns, drawn from the
// samples themselves: each column's lowest and highest sample of its frames; where a column holds
// fewer than two frames, the rows of the line through the samples (each at the middle of its
// frame's pixels) within the column. A column the span does not hold is left as it is.
void ComputeSampleColumns(const SampleSpan& span, qint64 totalFrames, int width, int height, int firstColumn,
                          int endColumn, std::vector<ColumnExtent>& extents, qint64 viewFirst);
// Whether columns of totalFrames over width hold so few frames that the line through the samples is drawn.
bool DrawsSampleLine(qint64 totalFrames, int width);
