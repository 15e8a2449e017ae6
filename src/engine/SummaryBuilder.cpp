// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/SummaryBuilder.h"

#include <sched.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "engine/FrameReaders.h"
#include "engine/SummaryWriter.h"

namespace {
// Reads are large enough to keep the summary close to the speed of reading the file, and each is
// folded while it is still in the core's cache; one such buffer a thread is all the memory the
// reading takes, whatever the file's length.
constexpr qint64 kPieceBytes = 256 << 10;
constexpr qint64 kChunkBytes = 1 << 20;  // what a thread takes at a time
constexpr qint64 kDecodedFrames = 16384;

// The threads that help: reading a file in the page cache scales to two, a disk's reads do not
// scale at all, and a thread more than the CPUs this program may run on only waits for them.
int FoldThreads() {
  cpu_set_t set;
  CPU_ZERO(&set);
  const int cpus = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 2;
  return std::clamp(cpus, 1, 2);
}

// The content is folded by up to two threads, each taking every other chunk of whole coarse
// blocks: it reads a piece of its chunk, works out the ranges of its blocks and stores them in
// the summary at their place, with no lock. The summary's count of frames is published as the
// chunks before it are done. No block straddles two pieces, and no coarse block two chunks.
class ParallelFold {
 public:
  ParallelFold(const Content& content, SampleType type, WaveSummary& summary, const std::atomic<bool>& stop)
      : content_(content), type_(type), summary_(summary), stop_(stop),
        pieceFrames_(std::max<qint64>(kPieceBytes / (content.blockAlign() * WaveSummary::kCoarseFrames), 1) *
                     WaveSummary::kCoarseFrames),
        chunkFrames_(std::max<qint64>(kChunkBytes / (content.blockAlign() * pieceFrames_), 1) * pieceFrames_),
        chunks_((content.frames() + chunkFrames_ - 1) / chunkFrames_),
        done_(static_cast<size_t>(chunks_), false) {}

  bool run() {
    SummaryWriter::reserve(summary_, content_.frames());
    const int threads = static_cast<int>(std::min<qint64>(FoldThreads(), chunks_));
    std::vector<std::thread> helpers;
    for (int i = 1; i < threads; ++i) helpers.emplace_back([this, i, threads] { work(i, threads); });
    work(0, std::max(threads, 1));
    for (std::thread& t : helpers) t.join();
    return !failed_.load() && summary_.frames() == content_.frames();
  }

 private:
  void work(qint64 first, qint64 step) {
    const int channels = summary_.channels();
    std::vector<char> buffer(static_cast<size_t>(pieceFrames_ * content_.blockAlign()));
    const auto ranges = static_cast<size_t>(pieceFrames_ / WaveSummary::kFineFrames * channels);
    std::vector<qint16> lows(ranges), highs(ranges);
    const qint64 total = content_.frames();
    for (qint64 chunk = first; chunk < chunks_; chunk += step) {
      const qint64 end = std::min((chunk + 1) * chunkFrames_, total);
      for (qint64 from = chunk * chunkFrames_; from < end; from += pieceFrames_) {
        if (stop_.load(std::memory_order_relaxed) || failed_.load(std::memory_order_relaxed)) return;
        const qint64 frames = std::min(pieceFrames_, end - from);
        char* at = buffer.data();
        const bool read = content_.forEachRun(from, frames, [&](const SourceFile& src, qint64 offset, qint64 bytes) {
          if (!PreadAll(src.fd.get(), at, static_cast<size_t>(bytes), static_cast<off_t>(offset))) return false;
          at += bytes;
          return true;
        });
        if (!read) {
          failed_.store(true);  // the other thread stops too: the summary ends where the reading did
          return;
        }
        SummaryWriter::blockRanges(buffer.data(), frames, type_, channels, lows.data(), highs.data());
        SummaryWriter::storeRanges(summary_, from / WaveSummary::kFineFrames, lows.data(), highs.data(), frames);
      }
      std::lock_guard lock(mutex_);
      done_[static_cast<size_t>(chunk)] = true;
      const qint64 before = next_;
      while (next_ < chunks_ && done_[static_cast<size_t>(next_)]) ++next_;
      if (next_ != before) SummaryWriter::adoptStored(summary_, std::min(next_ * chunkFrames_, total));
    }
  }

  const Content& content_;
  const SampleType type_;
  WaveSummary& summary_;
  const std::atomic<bool>& stop_;
  const qint64 pieceFrames_;
  const qint64 chunkFrames_;
  const qint64 chunks_;
  std::atomic<bool> failed_{false};
  std::mutex mutex_;
  std::vector<bool> done_;  // under mutex_
  qint64 next_ = 0;         // the first chunk not done
};
}  // namespace

SummaryBuilder::SummaryBuilder(std::shared_ptr<WaveSummary> summary, Job job,
                               std::function<void(const std::shared_ptr<WaveSummary>&)> onDone)
    : thread_([this, s = std::move(summary), job = std::move(job), onDone = std::move(onDone)] {
        const bool whole = job(*s, stop_);
        if (stop_.load()) return;
        // A failed read still ends the summary, short of the content, so that nobody waits for it.
        s->finish();
        if (whole && onDone) onDone(s);
      }) {}

SummaryBuilder::~SummaryBuilder() {
  stop_.store(true);
  thread_.join();
}

SummaryBuilder::Job SummariseContent(Content content, SampleType type) {
  return [content = std::move(content), type](WaveSummary& s, const std::atomic<bool>& stop) {
    s.setExpectedFrames(content.frames());
    return ParallelFold(content, type, s, stop).run();
  };
}

SummaryBuilder::Job SummariseDecoded(const QString& path, qint64 frames) {
  return [path, frames](WaveSummary& s, const std::atomic<bool>& stop) {
    std::unique_ptr<FrameReader> reader = MakeDecodedReader(path, 0);
    if (!reader) return false;
    s.setExpectedFrames(frames);
    std::vector<float> buffer(static_cast<size_t>(kDecodedFrames * s.channels()));
    for (qint64 done = 0; done < frames;) {
      if (stop.load(std::memory_order_relaxed)) return false;
      const qint64 n = std::min(kDecodedFrames, frames - done);
      if (!reader->read(reinterpret_cast<char*>(buffer.data()), n)) return false;
      SummaryWriter::appendSamples(s, buffer.data(), n, SampleType::F32);
      done += n;
    }
    return true;
  };
}
