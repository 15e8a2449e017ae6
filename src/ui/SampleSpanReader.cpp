// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SampleSpanReader.h"

#include <utility>

// Reads spans on one worker thread at a time, driven by polling: request() first calls collect(),
// then answers from the kept span, or starts or queues a read. The worker shares only its Result
// with the caller, and the release and acquire on done hand the span over without a lock.
SampleSpanReader::~SampleSpanReader() {
  // A read is bounded (the strip asks for a few hundred thousand frames at most).
  if (thread_.joinable()) thread_.join();
}

bool SampleSpanReader::keeps(const DiskSamples& source, qint64 first, qint64 frames) const {
  return keptFrom_ && keptFrom_->source.path == source.path && keptFrom_->source.dataOffset == source.dataOffset &&
         keptFrom_->source.frames == source.frames && kept_.holds(first, first + frames);
}

const SampleSpan* SampleSpanReader::request(const DiskSamples& source, qint64 first, qint64 frames) {
  collect();
  if (keeps(source, first, frames)) return &kept_;
  const Wanted wanted{source, first, frames};
  if (failed_ && failed_->sameAs(wanted)) return nullptr;
  if (thread_.joinable()) {
    waiting_ = wanted;
  } else {
    start(wanted);
  }
  return nullptr;
}

void SampleSpanReader::start(const Wanted& wanted) {
  running_ = wanted;
  stale_ = false;
  result_ = std::make_shared<Result>();
  thread_ = std::thread([wanted, result = result_] {
    const std::vector<qint32> samples = ReadDiskSamples(wanted.source, wanted.first, wanted.frames);
    if (!samples.empty()) {
      // Block size over channels is the bytes per sample: 4 / 2 = 2.
      result->span = {wanted.first, wanted.frames, wanted.source.channels,
                      ScaledSamples(samples, wanted.source.blockAlign / wanted.source.channels)};
    }
    result->done.store(true, std::memory_order_release);
  });
}

bool SampleSpanReader::collect() {
  if (!thread_.joinable() || !result_->done.load(std::memory_order_acquire)) return false;
  // Must precede start(): assigning to a thread that is still joinable ends the program.
  thread_.join();
  const bool stale = std::exchange(stale_, false);
  const bool came = result_->span.frames > 0 && !stale;
  if (came) {
    kept_ = std::move(result_->span);
    keptFrom_ = running_;
  } else if (!stale) {
    // A stale read is not recorded as failed, so the same request may be tried again.
    failed_ = running_;
  }
  result_.reset();
  if (waiting_) {
    const Wanted next = *waiting_;
    waiting_.reset();
    if (!keeps(next.source, next.first, next.frames)) start(next);
  }
  return came;
}

void SampleSpanReader::clear() {
  keptFrom_.reset();
  failed_.reset();
  kept_ = {};
  waiting_.reset();
  // A running read cannot be stopped, so collect() drops its result instead.
  stale_ = thread_.joinable();
}
