// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The summary of what a cut keeps, from the summary of the file before it, without reading the
// kept sound again: where a kept stretch moves by a whole number of fine blocks (every cut that the
// kernel copies page by page, and every tail cut) its blocks are taken over and only the partial
// blocks at its ends are read (a stretch from the file's start shares them with the old summary,
// so that a tail cut's summary costs the same for any length); otherwise the summary is folded from the bytes as the save's
// buffered copy moves them (SummaryTap).
#include <memory>
#include <vector>

#include "engine/Content.h"
#include "engine/WaveSummary.h"
#include "platform/AudioBackend.h"

// The summary of content, all of whose segments come from `opened` (summarised as `old`); null
// when a long stretch of it does not move by whole blocks, or a read fails.
std::shared_ptr<WaveSummary> DeriveKept(const std::shared_ptr<const WaveSummary>& old, const Content& content, const SourceFile& opened,
                                        SampleType type);

// Folds the data bytes of a file being written, given in pieces at their offsets from the data's
// start (in order; a gap is a hole of the source and reads as zeros), into a summary.
class SummaryTap {
 public:
  SummaryTap(std::shared_ptr<WaveSummary> summary, SampleType type, int blockAlign);
  void operator()(qint64 offset, const char* data, qint64 bytes);
  // The data ends at bytes (a hole at the end is folded as zeros); the summary is finished.
  void finish(qint64 bytes);

 private:
  void fold(const char* data, qint64 bytes);
  void foldZeros(qint64 bytes);
  std::shared_ptr<WaveSummary> summary_;
  SampleType type_;
  int blockAlign_;
  qint64 next_ = 0;
  std::vector<char> carry_;  // the start of a frame split between pieces
};
