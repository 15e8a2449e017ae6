// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lowest and highest samples of a file's sound, per channel, at two block sizes, for drawing
// the whole file at any width. Storage grows in chunks that never move, so that readers on other
// threads read what is done without a lock while the one writer appends: each block's low and high
// sit in one word accessed atomically, and the count of frames done is published with
// release/acquire. A build may also have several threads store disjoint runs of blocks at once
// (storeRun), the count published as the runs before it are done.
#include <QtGlobal>

#include <array>
#include <atomic>
#include <memory>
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
// thread appends while any number of readers on other threads read what is done. A summary may
// begin with the blocks of a finished one that it shares (a file shortened at its end keeps the
// blocks before its new end without copying them), holding its own only from there on.
class WaveSummary {
 public:
  static constexpr qint64 kFineFrames = 256;
  static constexpr qint64 kCoarseFrames = 65536;

  // What the summary of a stream grows by per second of its sound: 4 bytes a channel for each
  // fine and each coarse block, rate x channels x 4 x (1/256 + 1/65536).
  static double bytesPerSecond(int rate, int channels) {
    return static_cast<double>(rate) * channels * static_cast<double>(sizeof(quint32)) *
           (1.0 / kFineFrames + 1.0 / kCoarseFrames);
  }

  explicit WaveSummary(int channels);
  ~WaveSummary();
  WaveSummary(const WaveSummary&) = delete;
  WaveSummary& operator=(const WaveSummary&) = delete;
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
  friend class SummaryWriter;  // the engine's folds of stored sample formats and block copies

  // A block's low in the low 16 bits, its high in the upper 16: plain words, always accessed
  // through std::atomic_ref, never zeroed first, so that a chunk's pages are first touched by
  // whichever thread fills them.
  using Packed = quint32;
  static constexpr qint64 kChunkBlocks = 65536;  // fine blocks of a chunk: 256 coarse blocks
  static constexpr qint64 kChunkCoarse = kChunkBlocks * kFineFrames / kCoarseFrames;
  static constexpr int kPageChunks = 4096;
  static constexpr int kPages = 512;  // room for 2^45 frames: years at the highest rates
  // A chunk's blocks are mapped anonymous memory, whose pages the kernel gives as they are first
  // written: a recording's summary takes memory as its sound comes (bytesPerSecond), not half a
  // megabyte at its first block. Null where the memory could not be had.
  struct Chunk {
    static Chunk* Make(int channels);
    ~Chunk();
    Packed* fine;    // channel-major: [channel * kChunkBlocks + block]
    Packed* coarse;  // [channel * kChunkCoarse + block]
    size_t bytes;
  };
  using Page = std::array<std::atomic<Chunk*>, kPageChunks>;

  static constexpr qint64 kFinePerCoarse = kCoarseFrames / kFineFrames;

  // Starts an empty summary with the first blocks fine blocks of from, which is finished and holds
  // them whole: they are shared, not copied, and the writer goes on after them. The coarse block
  // they end inside is folded from at most 255 of them.
  void shareBlocks(std::shared_ptr<const WaveSummary> from, qint64 blocks);
  // Allocates the storage for frames frames, so that storeRun never allocates (writer, before the
  // runs are stored).
  void reserve(qint64 frames);
  // Stores the fine blocks of a run of frames frames from block firstBlock on, a coarse block's
  // start, and its coarse blocks (lows and highs [block x channels + channel]); any thread, runs
  // disjoint, the storage reserved. Nothing is published.
  void storeRun(qint64 firstBlock, const qint16* lows, const qint16* highs, qint64 frames);
  // The writer takes over the stored runs up to frames (all stored) and publishes them.
  void adoptStored(qint64 frames);
  Chunk* chunkAt(qint64 chunk) const;  // null until allocated; any thread
  Chunk* writableChunk(qint64 chunk);  // writer: allocates it when first needed
  // A block as stored, published or not (inline: every read of a block goes through them).
  inline SampleRange storedFine(int channel, qint64 index) const;
  inline SampleRange storedCoarse(int channel, qint64 index) const;
  // Folds count frames of one fine block (those from the writer's position on) whose per-channel
  // low and high are given, stores the block and its coarse block and moves on.
  void putBlock(const qint16* lows, const qint16* highs, qint64 count);
  void publish();
  void reopen();  // a writer goes on appending to a finished summary

  const int channels_;
  // The blocks before sharedBlocks_ (and the coarse blocks wholly before them) are shared_'s.
  std::shared_ptr<const WaveSummary> shared_;
  qint64 sharedBlocks_ = 0;
  std::array<std::atomic<Page*>, kPages> pages_{};
  std::atomic<qint64> frames_{0};
  std::atomic<qint64> expected_{0};
  std::atomic<bool> done_{false};
  // The writer's own.
  qint64 written_ = 0;
  std::vector<qint16> fineLow_, fineHigh_;      // the block being filled
  std::vector<qint16> coarseLow_, coarseHigh_;  // the coarse block being filled
};
