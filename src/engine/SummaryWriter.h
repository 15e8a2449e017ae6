// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The writer's side of a WaveSummary that the engine uses beyond append(): folding samples in the
// format they are stored in (no conversion pass), and copying blocks from another summary, as a
// cut keeps them or a recording goes on from what was there.
#include <memory>

#include "engine/WaveSummary.h"
#include "platform/AudioBackend.h"

class SummaryWriter {
 public:
  // Folds frames of interleaved little-endian samples (integer PCM as stored, or 32-bit float)
  // and publishes them.
  static void appendSamples(WaveSummary& to, const void* data, qint64 frames, SampleType type);
  // The range of each fine block of frames of samples that start at a block boundary, worked out
  // apart from any summary (lows and highs [block x channels + channel]; the last block partial
  // when frames is not a multiple of 256), to be appended with appendRanges.
  static void blockRanges(const void* data, qint64 frames, SampleType type, int channels, qint16* lows,
                          qint16* highs);
  // Appends blocks so worked out, of frames frames; the writer must be at a block boundary.
  static void appendRanges(WaveSummary& to, const qint16* lows, const qint16* highs, qint64 frames);
  // A build that stores runs of blocks on several threads at once (WaveSummary::storeRun): the
  // storage reserved first, each run stored from a coarse block's start, then taken over in order.
  static void reserve(WaveSummary& s, qint64 frames) { s.reserve(frames); }
  static void storeRanges(WaveSummary& s, qint64 firstBlock, const qint16* lows, const qint16* highs, qint64 frames) {
    s.storeRun(firstBlock, lows, highs, frames);
  }
  static void adoptStored(WaveSummary& s, qint64 frames) { s.adoptStored(frames); }
  // Appends the blocks of from that hold frames from firstBlock x 256 on, frames of them: whole
  // blocks, then (frames not a multiple of 256) the partial block that holds exactly the rest.
  // The writer must be at a block boundary.
  static void appendBlocks(WaveSummary& to, const WaveSummary& from, qint64 firstBlock, qint64 frames);
  // A summary that begins with the first blocks fine blocks of the finished summary from, shared
  // with it rather than copied (constant time), its writer after them.
  static std::shared_ptr<WaveSummary> sharing(std::shared_ptr<const WaveSummary> from, qint64 blocks);
  // A copy of a finished summary that a writer goes on appending to.
  static std::shared_ptr<WaveSummary> continuing(const WaveSummary& from);
  // A finished summary's writer goes on appending (a recording at its end).
  static void reopen(WaveSummary& s) { s.reopen(); }

 private:
  template <class Format>
  struct Fold;
  // Works out the ranges of samples of type, offset frames into a block, piece by piece into sink.
  template <class Sink>
  static void foldAs(SampleType type, const void* data, qint64 frames, int channels, qint64 offset, Sink& sink);
  static qint64 position(const WaveSummary& s) { return s.written_; }
  static void put(WaveSummary& s, const qint16* lows, const qint16* highs, qint64 count) {
    s.putBlock(lows, highs, count);
  }
};
