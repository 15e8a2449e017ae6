#include "ui/OverviewColumns.h"

#include <algorithm>

#include "engine/WaveSummary.h"

qint64 ColumnFirstFrame(qint64 totalFrames, int width, int x, qint64 viewFirst) {
  return viewFirst + (width <= 0 ? 0 : totalFrames * x / width);
}

qint64 GrowingSpanFrames(qint64 frames, int rate) {
  qint64 span = std::max<qint64>(qint64(rate) * 60, 1);
  while (span < frames) span *= 2;
  return span;
}

int ChannelBandTop(int height, int channels, int channel) {
  return channels <= 0 ? 0 : height * channel / channels;
}

int SampleRow(qint16 sample, int bandTop, int bandBottom) {
  const int rows = std::max(bandBottom - bandTop, 1);
  // 32767 maps to the top row and -32768 to the bottom one.
  return bandTop + int((32767 - qint64(sample)) * (rows - 1) / 65535);
}

void ComputeColumns(const WaveSummary& summary, qint64 totalFrames, int width, int height, int firstColumn,
                    int endColumn, std::vector<ColumnExtent>& extents, qint64 viewFirst) {
  const int channels = summary.channels();
  extents.resize(size_t(std::max(width, 0) * channels));
  for (int x = std::max(firstColumn, 0); x < std::min(endColumn, width); ++x) {
    const qint64 from = ColumnFirstFrame(totalFrames, width, x, viewFirst);
    // A column narrower than a frame still shows the frame it lies in.
    const qint64 to = std::max(ColumnFirstFrame(totalFrames, width, x + 1, viewFirst), from + 1);
    for (int c = 0; c < channels; ++c) {
      const SampleRange r = summary.range(c, from, to);
      ColumnExtent& e = extents[size_t(x * channels + c)];
      if (r.empty) {
        e = {};
        continue;
      }
      const int top = ChannelBandTop(height, channels, c), bottom = ChannelBandTop(height, channels, c + 1);
      e = {SampleRow(r.high, top, bottom), SampleRow(r.low, top, bottom), false};
    }
  }
}

OverviewColumns ComputeOverviewColumns(const WaveSummary& summary, int width, int height, qint64 viewFirst,
                                       qint64 spanFrames) {
  OverviewColumns out;
  out.width = std::max(width, 0);
  out.channels = summary.channels();
  const qint64 total = spanFrames > 0 ? spanFrames : std::max(summary.expectedFrames(), summary.frames());
  ComputeColumns(summary, total, out.width, height, 0, out.width, out.extents, spanFrames > 0 ? viewFirst : 0);
  return out;
}
