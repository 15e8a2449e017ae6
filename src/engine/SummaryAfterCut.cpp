// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/SummaryAfterCut.h"

#include <algorithm>

#include "engine/SummaryWriter.h"
#include "platform/PosixFile.h"

namespace {
// Makes the summary of a cut's result in one of two ways. DeriveKept walks the segments in order,
// takes whole fine blocks from the old summary and reads only short pieces from the file, giving
// up with null where that cannot work. SummaryTap instead folds the bytes as they are written;
// next_ is where the folded data ends, so pieces must come in offset order, with finish last.
constexpr qint64 kFine = WaveSummary::kFineFrames;

// The buffer holds the whole stretch at once, which stays small because the callers ask for at
// most two fine blocks.
bool ReadAndFold(WaveSummary& to, const SourceFile& file, qint64 byteOffset, qint64 frames, int blockAlign,
                 SampleType type) {
  if (frames <= 0) return true;
  std::vector<char> buffer(static_cast<size_t>(frames * blockAlign));
  if (!PreadAll(file.fd.get(), buffer.data(), buffer.size(), static_cast<off_t>(byteOffset))) return false;
  SummaryWriter::appendSamples(to, buffer.data(), frames, type);
  return true;
}
}  // namespace

std::shared_ptr<WaveSummary> DeriveKept(const std::shared_ptr<const WaveSummary>& oldSummary, const Content& content,
                                        const SourceFile& opened, SampleType type) {
  const WaveSummary& old = *oldSummary;
  const int align = content.blockAlign();
  const std::vector<Segment>& segments = content.segments();
  std::shared_ptr<WaveSummary> out;
  if (!segments.empty() && segments.front().source.get() == &opened && segments.front().byteOffset == opened.dataOffset &&
      segments.front().frames <= old.frames()) {
    // The kept stretch from the file's start keeps its whole blocks where they are.
    out = SummaryWriter::sharing(oldSummary, segments.front().frames / kFine);
  } else {
    out = std::make_shared<WaveSummary>(old.channels());
  }
  out->setExpectedFrames(content.frames());
  qint64 at = 0;  // frames of the new content so far
  for (const Segment& s : segments) {
    if (s.source.get() != &opened) return nullptr;
    qint64 from = (s.byteOffset - opened.dataOffset) / align;  // in the old content
    qint64 left = s.frames;
    // The old summary may cover less than the segment needs, and then has no blocks to give for
    // the rest.
    if (from + left > old.frames()) return nullptr;
    // What the summary already holds of the stretch (its shared blocks).
    const qint64 held = std::min(out->frames() - at, left);
    from += held;
    left -= held;
    at += held;
    // Old blocks can stand in for new ones only if the move is a multiple of kFine, since
    // otherwise their boundaries fall at different frames.
    if ((from - at) % kFine != 0) {
      // A short stretch is read; a long one moved by part of a block waits for the save's copy.
      if (left > 2 * kFine || !ReadAndFold(*out, opened, opened.dataOffset + from * align, left, align, type))
        return nullptr;
      at += left;
      continue;
    }
    // Frames that complete the new content's open block: kFine - 10 when at is kFine + 10, and 0
    // on a boundary, thanks to the outer remainder. As from and at differ by whole blocks, from
    // reaches a boundary too.
    const qint64 head = std::min(left, (kFine - at % kFine) % kFine);
    if (!ReadAndFold(*out, opened, opened.dataOffset + from * align, head, align, type)) return nullptr;
    from += head;
    left -= head;
    const qint64 whole = left / kFine * kFine;
    // The old summary's last block is partial: taken over as it is when the stretch ends there.
    const qint64 taken = from + left == old.frames() ? left : whole;
    SummaryWriter::appendBlocks(*out, old, from / kFine, taken);
    // The rest, under one block, is read because the old block's range also covers frames beyond
    // the stretch.
    if (!ReadAndFold(*out, opened, opened.dataOffset + (from + taken) * align, left - taken, align, type)) return nullptr;
    at += head + left;
  }
  out->finish();
  return out;
}

SummaryTap::SummaryTap(std::shared_ptr<WaveSummary> summary, SampleType type, int blockAlign)
    : summary_(std::move(summary)), type_(type), blockAlign_(blockAlign) {}

void SummaryTap::operator()(qint64 offset, const char* data, qint64 bytes) {
  if (offset > next_) foldZeros(offset - next_);
  fold(data, bytes);
  next_ = offset + bytes;
}

// Bytes of an incomplete last frame still in carry_ are not folded.
void SummaryTap::finish(qint64 bytes) {
  if (bytes > next_) foldZeros(bytes - next_);
  next_ = std::max(next_, bytes);
  summary_->finish();
}

void SummaryTap::fold(const char* data, qint64 bytes) {
  if (!carry_.empty()) {
    const qint64 fill = std::min<qint64>(bytes, blockAlign_ - static_cast<qint64>(carry_.size()));
    carry_.insert(carry_.end(), data, data + fill);
    data += fill;
    bytes -= fill;
    // The piece was too short to complete the frame, so wait for the next.
    if (static_cast<qint64>(carry_.size()) < blockAlign_) return;
    SummaryWriter::appendSamples(*summary_, carry_.data(), 1, type_);
    carry_.clear();
  }
  const qint64 frames = bytes / blockAlign_;
  SummaryWriter::appendSamples(*summary_, data, frames, type_);
  // Keeps less than one frame. With 4-byte frames, a 6-byte piece folds one frame and carries 2
  // bytes; the next piece's first 2 bytes complete the second.
  carry_.assign(data + frames * blockAlign_, data + bytes);
}

// Zeros go through fold as ordinary bytes, so a frame split at a hole's edge is still completed.
// The 64 KiB buffer need not hold whole frames: 6-byte frames leave 4 bytes in carry_.
void SummaryTap::foldZeros(qint64 bytes) {
  static const std::vector<char> zeros(64 * 1024, 0);
  for (qint64 n; bytes > 0; bytes -= n) {
    n = std::min<qint64>(bytes, static_cast<qint64>(zeros.size()));
    fold(zeros.data(), n);
  }
}
