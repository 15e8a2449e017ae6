// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/SummaryWriter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
// A little-endian value as stored, from a place that need not be aligned.
template <class T>
T LoadStored(const char* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

struct S16 {
  using T = qint16;
  static constexpr int kBytes = 2;
  static T load(const char* p) { return LoadStored<T>(p); }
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
  static T load(const char* p) { return LoadStored<T>(p); }
  static qint16 map(T v) { return static_cast<qint16>(v >> 16); }
};
struct F32 {
  using T = float;
  static constexpr int kBytes = 4;
  static T load(const char* p) {
    const T v = LoadStored<T>(p);
    return std::isnan(v) ? 0.0f : v;
  }
  static qint16 map(T v) {
    return std::isnan(v) ? 0 : static_cast<qint16>(std::clamp(v * 32767.0f, -32768.0f, 32767.0f));
  }
};

constexpr int kMaxChannels = 64;

// Low and high of each channel over count frames. With the channel count known at compile time
// (Channels > 0), in vectors of 16 bytes, four at a time, whose lanes each hold one channel;
// otherwise frame by frame.
template <class F, int Channels>
void SpanRange(const char* p, qint64 count, int channels, typename F::T* lo, typename F::T* hi) {
  using T = typename F::T;
  typedef T V __attribute__((vector_size(16)));
  constexpr int kLanes = 16 / static_cast<int>(sizeof(T));
  constexpr int kStep = 4 * kLanes;  // samples a pass
  const int ch = Channels > 0 ? Channels : channels;
  const qint64 samples = count * ch;
  for (int c = 0; c < ch; ++c) lo[c] = hi[c] = F::load(p + c * F::kBytes);
  qint64 i = ch;
  if constexpr (Channels > 0 && kLanes % Channels == 0 && sizeof(T) == F::kBytes) {
    if (samples >= kStep) {
      auto at = [p](qint64 sample) {
        V v;
        std::memcpy(&v, p + sample * F::kBytes, sizeof v);
        return v;
      };
      V l0 = at(0), l1 = at(kLanes), l2 = at(2 * kLanes), l3 = at(3 * kLanes);
      V h0 = l0, h1 = l1, h2 = l2, h3 = l3;
      const qint64 whole = samples / kStep * kStep;
      for (i = kStep; i < whole; i += kStep) {
        const V v0 = at(i), v1 = at(i + kLanes), v2 = at(i + 2 * kLanes), v3 = at(i + 3 * kLanes);
        l0 = v0 < l0 ? v0 : l0;
        l1 = v1 < l1 ? v1 : l1;
        l2 = v2 < l2 ? v2 : l2;
        l3 = v3 < l3 ? v3 : l3;
        h0 = v0 > h0 ? v0 : h0;
        h1 = v1 > h1 ? v1 : h1;
        h2 = v2 > h2 ? v2 : h2;
        h3 = v3 > h3 ? v3 : h3;
      }
      l0 = l0 < l1 ? l0 : l1;
      l2 = l2 < l3 ? l2 : l3;
      l0 = l0 < l2 ? l0 : l2;
      h0 = h0 > h1 ? h0 : h1;
      h2 = h2 > h3 ? h2 : h3;
      h0 = h0 > h2 ? h0 : h2;
      for (int j = 0; j < kLanes; ++j) {
        lo[j % Channels] = std::min(lo[j % Channels], static_cast<T>(l0[j]));
        hi[j % Channels] = std::max(hi[j % Channels], static_cast<T>(h0[j]));
      }
      i = whole;
    }
  }
  for (; i < samples; i += ch) {
    for (int c = 0; c < ch; ++c) {
      const T v = F::load(p + (i + c) * F::kBytes);
      lo[c] = std::min(lo[c], v);
      hi[c] = std::max(hi[c], v);
    }
  }
}
#if defined(__SSE2__)
// Low and high of each channel of a whole block of 16-bit samples, one or two channels: the most
// common files, which go at the speed of reading them. The lanes are folded into one another by
// shuffles at the end.
template <int Channels>
void S16BlockRange(const char* p, qint16* lo, qint16* hi) {
  constexpr int kVectors = static_cast<int>(WaveSummary::kFineFrames) * Channels * 2 / 16;
  auto at = [p](int i) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i)); };
  __m128i l0 = at(0), l1 = at(1), l2 = at(2), l3 = at(3);
  __m128i h0 = l0, h1 = l1, h2 = l2, h3 = l3;
  for (int i = 4; i < kVectors; i += 4) {
    const __m128i v0 = at(i), v1 = at(i + 1), v2 = at(i + 2), v3 = at(i + 3);
    l0 = _mm_min_epi16(l0, v0);
    l1 = _mm_min_epi16(l1, v1);
    l2 = _mm_min_epi16(l2, v2);
    l3 = _mm_min_epi16(l3, v3);
    h0 = _mm_max_epi16(h0, v0);
    h1 = _mm_max_epi16(h1, v1);
    h2 = _mm_max_epi16(h2, v2);
    h3 = _mm_max_epi16(h3, v3);
  }
  __m128i l = _mm_min_epi16(_mm_min_epi16(l0, l1), _mm_min_epi16(l2, l3));
  __m128i h = _mm_max_epi16(_mm_max_epi16(h0, h1), _mm_max_epi16(h2, h3));
  l = _mm_min_epi16(l, _mm_shuffle_epi32(l, 0x4E));  // the halves
  h = _mm_max_epi16(h, _mm_shuffle_epi32(h, 0x4E));
  l = _mm_min_epi16(l, _mm_shuffle_epi32(l, 0xB1));  // neighbouring pairs
  h = _mm_max_epi16(h, _mm_shuffle_epi32(h, 0xB1));
  if constexpr (Channels == 1) {
    l = _mm_min_epi16(l, _mm_shufflelo_epi16(l, 0xB1));  // neighbouring samples
    h = _mm_max_epi16(h, _mm_shufflelo_epi16(h, 0xB1));
  }
  for (int c = 0; c < Channels; ++c) {
    lo[c] = static_cast<qint16>(_mm_extract_epi16(l, 0) & 0xFFFF);
    hi[c] = static_cast<qint16>(_mm_extract_epi16(h, 0) & 0xFFFF);
    l = _mm_srli_si128(l, 2);
    h = _mm_srli_si128(h, 2);
  }
}
#endif
}  // namespace

// Works out the samples' ranges block by block: each piece ends at a fine block's end or the
// data's, offset being the frames of the first block that came before. Each piece goes to
// sink(lows, highs, frames).
template <class F>
struct SummaryWriter::Fold {
  template <int Channels, class Sink>
  static void run(const char* p, qint64 frames, int channels, qint64 offset, Sink& sink) {
    typename F::T lo[kMaxChannels], hi[kMaxChannels];
    qint16 lows[kMaxChannels], highs[kMaxChannels];
    const qint64 frameBytes = qint64{channels} * F::kBytes;
    while (frames > 0) {
      const qint64 take = std::min(frames, WaveSummary::kFineFrames - offset % WaveSummary::kFineFrames);
      bool done = false;
#if defined(__SSE2__)
      if constexpr (std::is_same_v<F, S16> && (Channels == 1 || Channels == 2)) {
        if (take == WaveSummary::kFineFrames) {
          S16BlockRange<Channels>(p, lows, highs);
          done = true;
        }
      }
#endif
      if (!done) {
        SpanRange<F, Channels>(p, take, channels, lo, hi);
        for (int c = 0; c < channels; ++c) {
          lows[c] = F::map(lo[c]);
          highs[c] = F::map(hi[c]);
        }
      }
      sink(lows, highs, take);
      p += take * frameBytes;
      frames -= take;
      offset += take;
    }
  }
  template <class Sink>
  static void run(const char* p, qint64 frames, int channels, qint64 offset, Sink& sink) {
    switch (channels) {
      case 1: run<1>(p, frames, channels, offset, sink); break;
      case 2: run<2>(p, frames, channels, offset, sink); break;
      default: run<0>(p, frames, channels, offset, sink); break;
    }
  }
};

template <class Sink>
void SummaryWriter::foldAs(SampleType type, const void* data, qint64 frames, int channels, qint64 offset, Sink& sink) {
  const auto* p = static_cast<const char*>(data);
  switch (type) {
    case SampleType::U8: Fold<U8>::run(p, frames, channels, offset, sink); break;
    case SampleType::S16: Fold<S16>::run(p, frames, channels, offset, sink); break;
    case SampleType::S24: Fold<S24>::run(p, frames, channels, offset, sink); break;
    case SampleType::S32: Fold<S32>::run(p, frames, channels, offset, sink); break;
    case SampleType::F32: Fold<F32>::run(p, frames, channels, offset, sink); break;
  }
}

void SummaryWriter::appendSamples(WaveSummary& to, const void* data, qint64 frames, SampleType type) {
  if (to.channels() > kMaxChannels || frames <= 0) return;
  auto sink = [&to](const qint16* lows, const qint16* highs, qint64 count) { put(to, lows, highs, count); };
  foldAs(type, data, frames, to.channels(), position(to), sink);
  to.publish();
}

void SummaryWriter::blockRanges(const void* data, qint64 frames, SampleType type, int channels, qint16* lows,
                                qint16* highs) {
  if (channels > kMaxChannels) return;
  auto sink = [&](const qint16* l, const qint16* h, qint64) {
    std::copy(l, l + channels, lows);
    std::copy(h, h + channels, highs);
    lows += channels;
    highs += channels;
  };
  foldAs(type, data, frames, channels, 0, sink);
}

void SummaryWriter::appendRanges(WaveSummary& to, const qint16* lows, const qint16* highs, qint64 frames) {
  const int channels = to.channels();
  for (; frames > 0; lows += channels, highs += channels) {
    const qint64 count = std::min(frames, WaveSummary::kFineFrames);
    put(to, lows, highs, count);
    frames -= count;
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

std::shared_ptr<WaveSummary> SummaryWriter::sharing(std::shared_ptr<const WaveSummary> from, qint64 blocks) {
  auto out = std::make_shared<WaveSummary>(from->channels());
  if (blocks > 0) out->shareBlocks(std::move(from), blocks);
  return out;
}

std::shared_ptr<WaveSummary> SummaryWriter::continuing(const WaveSummary& from) {
  auto copy = std::make_shared<WaveSummary>(from.channels());
  appendBlocks(*copy, from, 0, from.frames());
  copy->setExpectedFrames(from.frames());
  return copy;
}
