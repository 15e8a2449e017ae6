// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads the samples of a stretch of the file on disk on a thread of its own, so that the strip
// zoomed to single samples never waits for the disk. One read at a time; the strip polls for it.
// The last stretch read is kept, so that a view inside it reads nothing again.
#include <QString>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>

#include "engine/WaveDevice.h"
#include "ui/OverviewColumns.h"

class SampleSpanReader {
 public:
  SampleSpanReader() = default;
  ~SampleSpanReader();
  SampleSpanReader(const SampleSpanReader&) = delete;
  SampleSpanReader& operator=(const SampleSpanReader&) = delete;

  // Asks for frames [first, first + frames) of source: the kept span when it holds them (null
  // until they have come). A request while a read runs waits for it, only the last one is kept.
  const SampleSpan* request(const DiskSamples& source, qint64 first, qint64 frames);
  // Takes a finished read in and starts the waiting request; true when new samples came.
  bool collect();
  bool reading() const { return thread_.joinable(); }
  // Forgets the kept span and any read that failed (another file, or the file saved anew).
  void clear();

 private:
  struct Wanted {
    DiskSamples source;
    qint64 first = 0;
    qint64 frames = 0;
    bool sameAs(const Wanted& o) const {
      return source.path == o.source.path && source.dataOffset == o.source.dataOffset &&
             source.frames == o.source.frames && first == o.first && frames == o.frames;
    }
  };
  struct Result {
    std::atomic<bool> done{false};
    SampleSpan span;
  };
  void start(const Wanted& wanted);
  bool keeps(const DiskSamples& source, qint64 first, qint64 frames) const;

  std::thread thread_;
  std::shared_ptr<Result> result_;
  Wanted running_;
  bool stale_ = false;  // the running read is of what clear() forgot
  std::optional<Wanted> waiting_;
  std::optional<Wanted> keptFrom_;
  std::optional<Wanted> failed_;  // the last read that found no samples: not tried again at every poll
  SampleSpan kept_;
};
