// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/SummaryBuilder.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "engine/FrameReaders.h"
#include "engine/SummaryWriter.h"

namespace {
// Large reads keep the summary close to the speed of reading the file; one such block is all the
// memory the reading takes, whatever the file's length.
constexpr qint64 kReadBytes = 1 << 20;
constexpr qint64 kDecodedFrames = 16384;

// The content is folded by two threads, each taking every other chunk: it reads its chunk and
// works out the ranges of its blocks while the chunk is still in its own core's cache, into a slot
// of its own. Whichever thread fills the slot of the next chunk due appends it, and every ready
// one after it, in order. Reading and working out overlap, so the summary takes about as long as
// reading the file. Chunks are whole fine blocks, so no block straddles two.
class TwoWayFold {
 public:
  TwoWayFold(const Content& content, SampleType type, WaveSummary& summary, const std::atomic<bool>& stop)
      : content_(content), type_(type), summary_(summary), stop_(stop),
        chunkFrames_(std::max<qint64>(kReadBytes / (content.blockAlign() * WaveSummary::kFineFrames), 1) *
                     WaveSummary::kFineFrames) {
    const auto ranges = static_cast<size_t>(chunkFrames_ / WaveSummary::kFineFrames * summary.channels());
    for (Slot& slot : slots_) {
      slot.lows.resize(ranges);
      slot.highs.resize(ranges);
    }
  }

  bool run() {
    std::thread helper([this] { work(1); });
    work(0);
    helper.join();
    return !quit_ && summary_.frames() == content_.frames();
  }

 private:
  static constexpr qint64 kSlots = 8;
  struct Slot {
    std::vector<qint16> lows, highs;
    qint64 frames = 0;
    bool ready = false;
  };

  void work(qint64 first) {
    std::vector<char> buffer(static_cast<size_t>(chunkFrames_ * content_.blockAlign()));
    const qint64 total = content_.frames();
    for (qint64 chunk = first; chunk * chunkFrames_ < total; chunk += 2) {
      {
        // A thread that has got this far ahead waits for its slot to be appended.
        std::unique_lock lock(mutex_);
        appended_.wait(lock, [&] { return chunk < next_ + kSlots || quit_; });
        if (quit_) return;
      }
      const qint64 from = chunk * chunkFrames_, frames = std::min(chunkFrames_, total - from);
      char* at = buffer.data();
      const bool read = !stop_.load() && content_.forEachRun(from, frames, [&](const SourceFile& src, qint64 offset, qint64 bytes) {
        if (!PreadAll(src.fd.get(), at, static_cast<size_t>(bytes), static_cast<off_t>(offset))) return false;
        at += bytes;
        return true;
      });
      Slot& slot = slots_[chunk % kSlots];
      if (read) SummaryWriter::blockRanges(buffer.data(), frames, type_, summary_.channels(), slot.lows.data(), slot.highs.data());
      std::lock_guard lock(mutex_);
      if (!read || quit_) {
        quit_ = true;  // the other thread waits no longer for a chunk that will not come
        appended_.notify_all();
        return;
      }
      slot.frames = frames;
      slot.ready = true;
      for (Slot* due = &slots_[next_ % kSlots]; due->ready; due = &slots_[next_ % kSlots]) {
        SummaryWriter::appendRanges(summary_, due->lows.data(), due->highs.data(), due->frames);
        due->ready = false;
        ++next_;
      }
      appended_.notify_all();
    }
  }

  const Content& content_;
  const SampleType type_;
  WaveSummary& summary_;
  const std::atomic<bool>& stop_;
  const qint64 chunkFrames_;
  Slot slots_[kSlots];
  std::mutex mutex_;
  std::condition_variable appended_;
  qint64 next_ = 0;  // the chunk to append next
  bool quit_ = false;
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
    return TwoWayFold(content, type, s, stop).run();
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
