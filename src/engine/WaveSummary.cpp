// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/WaveSummary.h"

#include <sys/mman.h>

#include <algorithm>
#include <new>
#include <atomic>

#include "engine/SummaryWriter.h"

namespace {
// Folds a sound into the lowest and highest sample of its fine and coarse blocks, per channel, and
// answers for a stretch of it. The writer goes on by putBlock and publish, or by reserve, storeRun
// and adoptStored in that order. Words are stored relaxed; publish's release store of the count
// makes them visible, so the public readers load the count first and keep indices below it. Blocks
// before sharedBlocks_ are answered by the shared summary, later ones from chunks kept until
// destruction.
quint32 Pack(qint16 low, qint16 high) {
  return static_cast<quint16>(low) | (static_cast<quint32>(static_cast<quint16>(high)) << 16);
}
SampleRange Unpack(quint32 v) {
  // The casts through quint16 keep the sign: low -2 and high 3 travel as 0x0003FFFE. Even a word
  // never written unpacks as not empty, 0 to 0, so the index has to be checked first.
  return {static_cast<qint16>(static_cast<quint16>(v & 0xFFFF)), static_cast<qint16>(static_cast<quint16>(v >> 16)), false};
}
void Widen(SampleRange& into, const SampleRange& r) {
  // An empty range holds 0 and 0, which would pull the result towards silence if it were folded
  // in.
  if (r.empty) return;
  if (into.empty) {
    into = r;
    return;
  }
  into.low = std::min(into.low, r.low);
  into.high = std::max(into.high, r.high);
}
qint64 CeilDiv(qint64 a, qint64 b) { return (a + b - 1) / b; }
// A block that the writer stores while readers on other threads load it.
quint32 Load(const quint32& word) {
  return std::atomic_ref<quint32>(const_cast<quint32&>(word)).load(std::memory_order_relaxed);
}
void Store(quint32& word, quint32 v) { std::atomic_ref<quint32>(word).store(v, std::memory_order_relaxed); }
}  // namespace

WaveSummary::Chunk* WaveSummary::Chunk::Make(int channels) {
  // One mapping holds both levels, the fine words first: for two channels 2 x (65,536 + 256) x 4 =
  // 526,336 bytes. The destructor therefore unmaps from fine alone.
  const size_t fineBlocks = static_cast<size_t>(channels * kChunkBlocks);
  const size_t bytes = (fineBlocks + static_cast<size_t>(channels * kChunkCoarse)) * sizeof(Packed);
  void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return nullptr;
  auto* blocks = static_cast<Packed*>(p);
  auto* chunk = new (std::nothrow) Chunk{blocks, blocks + fineBlocks, bytes};
  if (!chunk) ::munmap(p, bytes);
  return chunk;
}

WaveSummary::Chunk::~Chunk() { ::munmap(fine, bytes); }

WaveSummary::WaveSummary(int channels)
    : channels_(std::max(channels, 1)),
      fineLow_(channels_), fineHigh_(channels_), coarseLow_(channels_), coarseHigh_(channels_) {}

WaveSummary::~WaveSummary() {
  for (auto& page : pages_) {
    Page* p = page.load();
    if (!p) continue;
    for (auto& chunk : *p) delete chunk.load();
    delete p;
  }
}

int WaveSummary::channels() const { return channels_; }
qint64 WaveSummary::frames() const { return frames_.load(std::memory_order_acquire); }
qint64 WaveSummary::expectedFrames() const { return expected_.load(std::memory_order_acquire); }
bool WaveSummary::done() const { return done_.load(std::memory_order_acquire); }

WaveSummary::Chunk* WaveSummary::chunkAt(qint64 chunk) const {
  if (chunk < 0 || chunk >= qint64{kPages} * kPageChunks) return nullptr;
  // Chunk 5000 is slot 904 of page 1. The acquire loads pair with writableChunk's release stores,
  // so a pointer seen here leads to a finished page or chunk.
  const Page* page = pages_[static_cast<size_t>(chunk / kPageChunks)].load(std::memory_order_acquire);
  return page ? (*page)[static_cast<size_t>(chunk % kPageChunks)].load(std::memory_order_acquire) : nullptr;
}

WaveSummary::Chunk* WaveSummary::writableChunk(qint64 chunk) {
  if (chunk < 0 || chunk >= qint64{kPages} * kPageChunks) return nullptr;
  auto& pageSlot = pages_[static_cast<size_t>(chunk / kPageChunks)];
  Page* page = pageSlot.load(std::memory_order_relaxed);
  if (!page) {
    page = new Page{};
    pageSlot.store(page, std::memory_order_release);
  }
  auto& slot = (*page)[static_cast<size_t>(chunk % kPageChunks)];
  Chunk* c = slot.load(std::memory_order_relaxed);
  if (!c) {
    c = Chunk::Make(channels_);
    // A failed Make leaves the slot null, so the next call for this chunk tries again.
    slot.store(c, std::memory_order_release);
  }
  return c;
}

inline SampleRange WaveSummary::storedFine(int channel, qint64 index) const {
  const Chunk* c = chunkAt(index / kChunkBlocks);
  if (!c) return {};
  return Unpack(Load(c->fine[static_cast<size_t>(channel * kChunkBlocks + index % kChunkBlocks)]));
}

inline SampleRange WaveSummary::storedCoarse(int channel, qint64 index) const {
  const Chunk* c = chunkAt(index / kChunkCoarse);
  if (!c) return {};
  return Unpack(Load(c->coarse[static_cast<size_t>(channel * kChunkCoarse + index % kChunkCoarse)]));
}

SampleRange WaveSummary::fineBlock(int channel, qint64 index) const {
  if (channel < 0 || channel >= channels_ || index < 0 || index >= CeilDiv(frames(), kFineFrames)) return {};
  // frames() above is loaded first: its acquire makes the plain members shared_ and sharedBlocks_,
  // set before publish, visible to this thread.
  return index < sharedBlocks_ ? shared_->fineBlock(channel, index) : storedFine(channel, index);
}

SampleRange WaveSummary::coarseBlock(int channel, qint64 index) const {
  if (channel < 0 || channel >= channels_ || index < 0 || index >= CeilDiv(frames(), kCoarseFrames)) return {};
  // Rounded down: of 600 shared blocks, coarse blocks 0 and 1 come from shared_, while block 2 is
  // this summary's own, folded in shareBlocks.
  return index < sharedBlocks_ / kFinePerCoarse ? shared_->coarseBlock(channel, index) : storedCoarse(channel, index);
}

SampleRange WaveSummary::range(int channel, qint64 from, qint64 to) const {
  constexpr qint64 kPerCoarse = kFinePerCoarse;
  SampleRange out;
  from = std::max<qint64>(from, 0);
  to = std::min(to, frames());
  if (from >= to) return out;
  const qint64 last = CeilDiv(to, kFineFrames);  // one past the last fine block
  for (qint64 i = from / kFineFrames; i < last;) {
    // With enough frames done, 65,000 to 200,000 covers fine blocks 253 to 781: 253 to 255 singly,
    // coarse blocks 1 and 2 for 256 to 767, then 768 to 781 singly.
    if (i % kPerCoarse == 0 && i + kPerCoarse <= last) {
      Widen(out, coarseBlock(channel, i / kPerCoarse));
      i += kPerCoarse;
    } else {
      Widen(out, fineBlock(channel, i));
      ++i;
    }
  }
  return out;
}

void WaveSummary::shareBlocks(std::shared_ptr<const WaveSummary> from, qint64 blocks) {
  // A summary that shares its blocks lends them from where it has them: no chain of sharers grows
  // with cut after cut.
  while (from->shared_ && blocks <= from->sharedBlocks_) from = from->shared_;
  const qint64 coarse = blocks / kFinePerCoarse;
  // putBlock will go on inside this coarse block, so its fold needs a start: for 600 blocks,
  // coarse block 2 from fine blocks 512 to 599. The fine fold needs none, as the writer starts on
  // a fine block's edge.
  if (blocks % kFinePerCoarse != 0) {
    Chunk* c = writableChunk(coarse / kChunkCoarse);
    if (!c) return;
    for (int ch = 0; ch < channels_; ++ch) {
      SampleRange r;
      for (qint64 b = coarse * kFinePerCoarse; b < blocks; ++b) Widen(r, from->fineBlock(ch, b));
      const auto i = static_cast<size_t>(ch);
      coarseLow_[i] = r.low;
      coarseHigh_[i] = r.high;
      Store(c->coarse[static_cast<size_t>(ch * kChunkCoarse + coarse % kChunkCoarse)], Pack(r.low, r.high));
    }
  }
  shared_ = std::move(from);
  sharedBlocks_ = blocks;
  written_ = blocks * kFineFrames;
  publish();
}

void WaveSummary::reserve(qint64 frames) {
  // frames counts from the start of the sound, not from written_. A chunk spans 16,777,216 frames,
  // so 20,000,000 need chunks 0 and 1.
  for (qint64 chunk = written_ / kFineFrames / kChunkBlocks; chunk < CeilDiv(CeilDiv(frames, kFineFrames), kChunkBlocks); ++chunk)
    writableChunk(chunk);
}

void WaveSummary::storeRun(qint64 firstBlock, const qint16* lows, const qint16* highs, qint64 frames) {
  const qint64 blocks = CeilDiv(frames, kFineFrames);
  for (qint64 from = 0; from < blocks; from += kFinePerCoarse) {
    const qint64 block = firstBlock + from, coarse = block / kFinePerCoarse;
    // Looked up, not allocated, so that threads storing other runs never race to fill a slot.
    Chunk* c = chunkAt(block / kChunkBlocks);
    if (!c) return;  // past the largest length kept
    const qint64 n = std::min(kFinePerCoarse, blocks - from);
    for (int ch = 0; ch < channels_; ++ch) {
      // A chunk holds whole coarse blocks, so the n fine blocks from here on lie side by side in
      // this channel's part of it.
      Packed* fine = &c->fine[static_cast<size_t>(ch * kChunkBlocks + block % kChunkBlocks)];
      qint16 low = lows[from * channels_ + ch], high = highs[from * channels_ + ch];
      for (qint64 b = 0; b < n; ++b) {
        const qint16 l = lows[(from + b) * channels_ + ch], h = highs[(from + b) * channels_ + ch];
        Store(fine[b], Pack(l, h));
        low = std::min(low, l);
        high = std::max(high, h);
      }
      Store(c->coarse[static_cast<size_t>(ch * kChunkCoarse + coarse % kChunkCoarse)], Pack(low, high));
    }
  }
}

void WaveSummary::adoptStored(qint64 frames) {
  // The writer's folds of a partial last block and coarse block go on from what was stored.
  written_ = frames;
  for (int ch = 0; ch < channels_; ++ch) {
    const auto i = static_cast<size_t>(ch);
    // At 100,000 frames, fine block 390 and coarse block 1 are partial and are read back. On a
    // block's edge the zeros left here don't matter, because putBlock starts afresh there.
    const SampleRange fine = frames % kFineFrames ? storedFine(ch, frames / kFineFrames) : SampleRange{};
    const SampleRange coarse = frames % kCoarseFrames ? storedCoarse(ch, frames / kCoarseFrames) : SampleRange{};
    fineLow_[i] = fine.low;
    fineHigh_[i] = fine.high;
    coarseLow_[i] = coarse.low;
    coarseHigh_[i] = coarse.high;
  }
  publish();
}

void WaveSummary::setExpectedFrames(qint64 frames) { expected_.store(frames, std::memory_order_release); }

void WaveSummary::append(const qint16* interleaved, qint64 frames) {
  SummaryWriter::appendSamples(*this, interleaved, frames, SampleType::S16);
}

void WaveSummary::finish() {
  // The count goes out before the flag, so a reader that sees done() also sees the full length.
  publish();
  done_.store(true, std::memory_order_release);
}

void WaveSummary::reopen() { done_.store(false, std::memory_order_release); }

void WaveSummary::publish() {
  frames_.store(written_, std::memory_order_release);
  // A sound that outgrows its expected length raises it; publishing never lowers it.
  if (expected_.load(std::memory_order_relaxed) < written_) expected_.store(written_, std::memory_order_release);
}

// count must not reach past the end of the current fine block, as all of it goes to that one. The
// count readers see moves only at the next publish.
void WaveSummary::putBlock(const qint16* lows, const qint16* highs, qint64 count) {
  const qint64 block = written_ / kFineFrames;
  Chunk* c = writableChunk(block / kChunkBlocks);
  if (!c) return;  // past the largest length kept, or no memory for it
  const bool freshBlock = written_ % kFineFrames == 0;
  const bool freshCoarse = written_ % kCoarseFrames == 0;
  const qint64 coarse = written_ / kCoarseFrames;
  for (int ch = 0; ch < channels_; ++ch) {
    const auto i = static_cast<size_t>(ch);
    fineLow_[i] = freshBlock ? lows[ch] : std::min(fineLow_[i], lows[ch]);
    fineHigh_[i] = freshBlock ? highs[ch] : std::max(fineHigh_[i], highs[ch]);
    // Folding in the whole fine block so far repeats earlier frames, which a minimum or maximum
    // allows.
    coarseLow_[i] = freshCoarse ? fineLow_[i] : std::min(coarseLow_[i], fineLow_[i]);
    coarseHigh_[i] = freshCoarse ? fineHigh_[i] : std::max(coarseHigh_[i], fineHigh_[i]);
    Store(c->fine[static_cast<size_t>(ch * kChunkBlocks + block % kChunkBlocks)], Pack(fineLow_[i], fineHigh_[i]));
    Store(c->coarse[static_cast<size_t>(ch * kChunkCoarse + coarse % kChunkCoarse)], Pack(coarseLow_[i], coarseHigh_[i]));
  }
  written_ += count;
}
