#include "engine/SummaryWriter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace {
static_assert(std::endian::native == std::endian::little, "samples are folded as they are stored");

// Each stored sample type: how one is loaded, and how it maps to 16 bits. Every mapping keeps the
// order of the samples, so the low and high of a block are folded in the stored type and only
// they are mapped.
struct U8 {
  using T = quint8;
  static constexpr int kBytes = 1;
  static T load(const char* p) { return static_cast<quint8>(*p); }
  static qint16 map(T v) { return static_cast<qint16>((static_cast<int>(v) - 128) * 256); }
};
struct S16 {
  using T = qint16;
  static constexpr int kBytes = 2;
  static T load(const char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
  }
  static qint16 map(T v) { return v; }
};
struct S24 {
  using T = qint16;  // only the top 16 bits are kept: they are the sample's order
  static constexpr int kBytes = 3;
  static T load(const char* p) { return S16::load(p + 1); }
  static qint16 map(T v) { return v; }
};
struct S32 {
  using T = qint32;
  static constexpr int kBytes = 4;
  static T load(const char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
  }
  static qint16 map(T v) { return static_cast<qint16>(v >> 16); }
};
struct F32 {
  using T = float;
  static constexpr int kBytes = 4;
  static T load(const char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return std::isnan(v) ? 0.0f : v;
  }
  static qint16 map(T v) { return static_cast<qint16>(std::clamp(v * 32767.0f, -32768.0f, 32767.0f)); }
};

constexpr int kMaxChannels = 64;
constexpr int kLanes = 32;

// Low and high of each channel over count frames: in lanes of kLanes samples where the channels
// fit them evenly (the compiler keeps the lanes in vector registers), else frame by frame.
template <class F>
void SpanRange(const char* p, qint64 count, int channels, typename F::T* lo, typename F::T* hi) {
  using T = typename F::T;
  const qint64 samples = count * channels;
  for (int c = 0; c < channels; ++c) lo[c] = hi[c] = F::load(p + c * F::kBytes);
  if (kLanes % channels == 0 && samples >= kLanes) {
    T l[kLanes], h[kLanes];
    for (int j = 0; j < kLanes; ++j) l[j] = h[j] = F::load(p + j * F::kBytes);
    const qint64 whole = samples / kLanes * kLanes;
    for (qint64 i = kLanes; i < whole; i += kLanes) {
      const char* q = p + i * F::kBytes;
      for (int j = 0; j < kLanes; ++j) {
        const T v = F::load(q + j * F::kBytes);
        l[j] = v < l[j] ? v : l[j];
        h[j] = v > h[j] ? v : h[j];
      }
    }
    for (int j = 0; j < kLanes; ++j) {
      lo[j % channels] = std::min(lo[j % channels], l[j]);
      hi[j % channels] = std::max(hi[j % channels], h[j]);
    }
    for (qint64 i = whole; i < samples; ++i) {
      const T v = F::load(p + i * F::kBytes);
      const int c = static_cast<int>(i % channels);
      lo[c] = std::min(lo[c], v);
      hi[c] = std::max(hi[c], v);
    }
    return;
  }
  for (qint64 i = channels; i < samples; i += channels) {
    for (int c = 0; c < channels; ++c) {
      const T v = F::load(p + (i + c) * F::kBytes);
      lo[c] = std::min(lo[c], v);
      hi[c] = std::max(hi[c], v);
    }
  }
}
}  // namespace

// Folds the samples block by block: each piece ends at a fine block's end or the data's.
template <class F>
struct SummaryWriter::Fold {
  static void run(WaveSummary& s, const char* p, qint64 frames, int channels) {
    typename F::T lo[kMaxChannels], hi[kMaxChannels];
    qint16 lows[kMaxChannels], highs[kMaxChannels];
    const qint64 frameBytes = qint64{channels} * F::kBytes;
    while (frames > 0) {
      const qint64 take = std::min(frames, WaveSummary::kFineFrames - position(s) % WaveSummary::kFineFrames);
      SpanRange<F>(p, take, channels, lo, hi);
      for (int c = 0; c < channels; ++c) {
        lows[c] = F::map(lo[c]);
        highs[c] = F::map(hi[c]);
      }
      put(s, lows, highs, take);
      p += take * frameBytes;
      frames -= take;
    }
  }
};

void SummaryWriter::appendSamples(WaveSummary& to, const void* data, qint64 frames, SampleType type) {
  const auto* p = static_cast<const char*>(data);
  const int channels = to.channels();
  if (channels > kMaxChannels || frames <= 0) return;
  switch (type) {
    case SampleType::U8: Fold<U8>::run(to, p, frames, channels); break;
    case SampleType::S16: Fold<S16>::run(to, p, frames, channels); break;
    case SampleType::S24: Fold<S24>::run(to, p, frames, channels); break;
    case SampleType::S32: Fold<S32>::run(to, p, frames, channels); break;
    case SampleType::F32: Fold<F32>::run(to, p, frames, channels); break;
  }
  to.publish();
}

void SummaryWriter::appendBlocks(WaveSummary& to, const WaveSummary& from, qint64 firstBlock, qint64 frames) {
  const int channels = std::min(to.channels(), kMaxChannels);
  qint16 lows[kMaxChannels], highs[kMaxChannels];
  for (qint64 b = firstBlock; frames > 0; ++b) {
    const qint64 count = std::min(frames, WaveSummary::kFineFrames);
    for (int c = 0; c < channels; ++c) {
      const SampleRange r = from.fineBlock(c, b);
      lows[c] = r.low;
      highs[c] = r.high;
    }
    put(to, lows, highs, count);
    frames -= count;
  }
  to.publish();
}

std::shared_ptr<WaveSummary> SummaryWriter::continuing(const WaveSummary& from) {
  auto copy = std::make_shared<WaveSummary>(from.channels());
  appendBlocks(*copy, from, 0, from.frames());
  copy->setExpectedFrames(from.frames());
  return copy;
}
