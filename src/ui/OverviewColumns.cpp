// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/OverviewColumns.h"

#include <algorithm>
#include <cmath>

#include "engine/WaveSummary.h"

// Maps frames to pixel columns and 16-bit samples to pixel rows, and from these fills an array of
// extents, either from a summary's ranges or from samples themselves. Both fillers share the same
// column and band arithmetic, so a sample pass run after a summary pass overwrites the matching
// entries. That order matters: the summary pass resets columns it has no data for, while the
// sample pass leaves those it cannot cover alone. Nothing is kept between calls.
qint64 ColumnFirstFrame(qint64 totalFrames, int width, int x, qint64 viewFirst) {
  return viewFirst + (width <= 0 ? 0 : totalFrames * x / width);
}

// At rate 44100, 3000000 frames exceed the first 2646000, so the span is 5292000. The floor of 1
// keeps the doubling from looping forever on a rate of 0.
qint64 GrowingSpanFrames(qint64 frames, int rate) {
  qint64 span = std::max<qint64>(qint64(rate) * 60, 1);
  while (span < frames) span *= 2;
  return span;
}

// A band ends where the next begins, so rounding leaves no gap: 101 rows for two channels split at
// 0, 50 and 101.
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
  // An unchanged size keeps the extents outside the requested columns, which allows partial
  // updates.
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

std::vector<qint16> ScaledSamples(const std::vector<qint32>& samples, int bytesPerSample) {
  std::vector<qint16> out(samples.size());
  const int shift = 8 * bytesPerSample - 16;
  for (size_t i = 0; i < samples.size(); ++i) {
    // 24-bit samples shift right by 8 (8388607 gives 32767); 8-bit ones are multiplied by 256
    // (-128 gives -32768), which avoids left-shifting a negative value.
    out[i] = qint16(shift >= 0 ? samples[i] >> shift : samples[i] * (1 << -shift));
  }
  return out;
}

bool DrawsSampleLine(qint64 totalFrames, int width) { return totalFrames * 2 < width; }

void ComputeSampleColumns(const SampleSpan& span, qint64 totalFrames, int width, int height, int firstColumn,
                          int endColumn, std::vector<ColumnExtent>& extents, qint64 viewFirst) {
  const int channels = span.channels;
  if (width <= 0 || totalFrames <= 0 || channels <= 0) return;
  extents.resize(size_t(width * channels));
  const bool line = DrawsSampleLine(totalFrames, width);
  if (span.frames <= 0) return;
  const qint64 last = span.first + span.frames - 1;
  for (int x = std::max(firstColumn, 0); x < std::min(endColumn, width); ++x) {
    const qint64 from = ColumnFirstFrame(totalFrames, width, x, viewFirst);
    const qint64 to = std::max(ColumnFirstFrame(totalFrames, width, x + 1, viewFirst), from + 1);
    for (int c = 0; c < channels; ++c) {
      const int top = ChannelBandTop(height, channels, c), bottom = ChannelBandTop(height, channels, c + 1);
      double low = 0, high = 0;
      if (line) {
        // The line's values at the column's two edges, in frames counted from their pixels' middle,
        // and the samples between them, its corners.
        const double f0 = viewFirst + double(x) * double(totalFrames) / width - 0.5;
        // This equals the next column's f0, so neighbouring columns meet. With 10 frames over 100
        // columns, x = 4 spans -0.1 to 0.0.
        const double f1 = viewFirst + double(x + 1) * double(totalFrames) / width - 0.5;
        bool any = false;
        auto take = [&](double v) {
          low = any ? std::min(low, v) : v;
          high = any ? std::max(high, v) : v;
          any = true;
        };
        for (double f : {f0, f1}) {
          const qint64 a = std::clamp<qint64>(qint64(std::floor(f)), span.first, last);
          const qint64 b = std::min(a + 1, last);
          // Up to one frame outside the span, the clamps hold the end sample's value; farther out
          // the edge gives nothing.
          if (span.frames <= 0 || f < span.first - 1 || f > last + 1) continue;
          const double t = std::clamp(f - double(a), 0.0, 1.0);
          take(span.at(a, c) + t * (span.at(b, c) - span.at(a, c)));
        }
        // A column here is under half a frame wide, so at most one sample falls inside; without it
        // a peak between the edges would be cut off.
        for (qint64 f = qint64(std::ceil(f0)); any && double(f) <= f1; ++f) {
          if (span.holds(f, f + 1)) take(span.at(f, c));
        }
        if (!any) continue;
      } else {
        if (!span.holds(from, to)) continue;
        low = high = span.at(from, c);
        for (qint64 f = from + 1; f < to; ++f) {
          low = std::min<double>(low, span.at(f, c));
          high = std::max<double>(high, span.at(f, c));
        }
      }
      // Interpolated values lie between two samples, so rounding still fits 16 bits.
      extents[size_t(x * channels + c)] = {SampleRow(qint16(std::lround(high)), top, bottom),
                                           SampleRow(qint16(std::lround(low)), top, bottom), false};
    }
  }
}
