// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/CaptureSession.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <vector>

#include "engine/DeviceError.h"
#include "engine/StreamCommon.h"
#include "engine/SummaryWriter.h"
#include "engine/TakeFile.h"

namespace {
std::vector<char> WholeFramesBuffer(const StreamFormat& format) {
  return std::vector<char>(static_cast<size_t>(64 * 1024 / format.bytesPerFrame() * format.bytesPerFrame()));
}
}  // namespace

CaptureSession::CaptureSession(const StreamFormat& format, qint64 heldFrames, std::function<void()> onEnded)
    : format_(format), onEnded_(std::move(onEnded)), ring_(CaptureRingBytesFor(format)),
      drainBuffer_(WholeFramesBuffer(format)), preRoll_(heldFrames, format.bytesPerFrame()),
      preRollBuffer_(WholeFramesBuffer(format)) {
  ring_.touchAll();
}

CaptureSession::CaptureSession(TakeFile& take, const StreamFormat& format, qint64 maxFrames,
                               std::function<void()> onEnded, std::shared_ptr<WaveSummary> summary)
    : CaptureSession(format, 0, std::move(onEnded)) {
  beginTake(take, maxFrames, {}, std::move(summary));
}

CaptureSession::~CaptureSession() { finish(); }

DeviceError CaptureSession::start(AudioBackend& backend) {
  if (!ring_.valid()) return DeviceError::OutOfMemory;
  StreamError e = StreamError::None;
  stream_ = backend.openStream(StreamDirection::Capture, format_, *this, e);
  if (!stream_) return StreamErrorCode(e, StreamDirection::Capture);
  disk_ = std::thread([this] { diskLoop(); });
  flusher_ = std::thread([this] { flushLoop(); });
  NameThread(disk_, "vosket-capture");
  NameThread(flusher_, "vosket-flush");
  if (!stream_->start()) {
    finish();
    return DeviceError::Hardware;
  }
  return DeviceError::None;
}

void CaptureSession::beginTake(TakeFile& take, qint64 maxFrames, const RecordStart& start,
                               std::shared_ptr<WaveSummary> summary) {
  {
    std::lock_guard lock(feedMutex_);
    take_ = &take;
    summary_ = std::move(summary);
    maxFrames_ = maxFrames;
    preRollFrames_ = std::max<qint64>(start.preRollFrames, 0);
    triggered_ = start.triggered;
    if (start.triggered) {
      trigger_.emplace(start.trigger, format_);
      waiting_.store(true, std::memory_order_release);
    } else {
      // The take begins preRollFrames before the frames heard so far, or with the oldest kept.
      const qint64 heard = captured_.load(std::memory_order_acquire);
      startFrame_ = std::max({heard - preRollFrames_, preRoll_.first(), qint64{0}});
      preRollPending_ = startFrame_ < preRoll_.end();
      startForCount_.store(startFrame_);
      streamLimit_.store(maxFrames >= kNoLimit - startFrame_ ? kNoLimit : startFrame_ + maxFrames,
                         std::memory_order_release);
    }
    takeFd_.store(take.fd());
    hasTake_.store(true, std::memory_order_release);
  }
  // The pre-roll goes into the take now, not at the thread's next pass: a kill right after the
  // start leaves it recoverable.
  {
    std::lock_guard lock(flushMutex_);
    wakeRequested_.store(true);
  }
  flushWake_.notify_all();
}

StreamClient::Result CaptureSession::process(const void* input, void*, unsigned long frames) {
  callbacks_.fetch_add(1, std::memory_order_relaxed);
  if (done_.load(std::memory_order_relaxed)) return Complete;
  const int frameBytes = format_.bytesPerFrame();
  const qint64 captured = captured_.load(std::memory_order_relaxed);
  const qint64 limit = streamLimit_.load(std::memory_order_acquire);
  const qint64 wanted = std::clamp<qint64>(limit - captured, 0, static_cast<qint64>(frames));
  const qint64 fit = std::min<qint64>(wanted, static_cast<qint64>(ring_.writable() / frameBytes));
  ring_.write(input, static_cast<size_t>(fit * frameBytes));
  meter_.measure(input, static_cast<unsigned long>(wanted), format_);
  if (fit < wanted) {
    overruns_.fetch_add(static_cast<quint64>(wanted - fit), std::memory_order_relaxed);
    if (!overflowing_) ringDropouts_.fetch_add(1, std::memory_order_relaxed);
  }
  overflowing_ = fit < wanted;
  captured_.store(captured + fit, std::memory_order_release);
  if (captured + fit >= limit) {
    done_.store(true, std::memory_order_release);
    return Complete;
  }
  return Continue;
}

qint64 CaptureSession::takeFrames() const {
  if (!hasTake_.load(std::memory_order_acquire)) return 0;
  if (triggered_) return written_.load(std::memory_order_acquire);
  return std::clamp<qint64>(captured_.load(std::memory_order_acquire) - startForCount_.load(), 0, maxFrames_);
}

void CaptureSession::drain() {
  std::lock_guard lock(feedMutex_);
  if (preRollPending_) {
    preRollPending_ = false;
    writePreRoll(startFrame_);
    lastSizes_ = {};  // the take's sizes tell its pre-roll at once
  }
  while (size_t n = ring_.read(drainBuffer_.data(), drainBuffer_.size())) {
    feed(drainBuffer_.data(), static_cast<qint64>(n) / format_.bytesPerFrame());
    if (take_) writeSizesWhenDue();  // a long drain after a stall still rewrites them on time
  }
  if (take_) writeSizesWhenDue();
}

// The next frames of the stream: kept as heard before the take, or written into it.
void CaptureSession::feed(const char* frames, qint64 count) {
  const int frameBytes = format_.bytesPerFrame();
  if (!take_) {
    preRoll_.push(frames, count);
    return;
  }
  if (!trigger_) {
    // Frames before the take's first one were heard before it.
    const qint64 before = std::clamp<qint64>(startFrame_ - preRoll_.end(), 0, count);
    preRoll_.push(frames, before);
    writeToTake(frames + before * frameBytes, count - before);
    return;
  }
  while (count > 0) {
    const bool wasHearing = trigger_->hearing();
    bool turned = false;
    const qint64 n = trigger_->scan(frames, count, &turned);
    if (wasHearing) writeToTake(frames, n);
    else preRoll_.push(frames, n);
    frames += n * frameBytes;
    count -= n;
    if (!turned) continue;
    if (trigger_->hearing()) {
      // The sound that set it off, and the pre-roll before it, begin the take or its next stretch.
      writePreRoll(preRoll_.end() - trigger_->soundFrames() - preRollFrames_);
      waiting_.store(false, std::memory_order_release);
    } else {
      waiting_.store(true, std::memory_order_release);
    }
    if (onWaitingChanged_) onWaitingChanged_();
  }
}

void CaptureSession::writeToTake(const char* frames, qint64 count) {
  appendToTake(frames, count);
  preRoll_.skip(count);
}

// Writes the held frames from `from` (or the oldest held) to the newest into the take. The ring
// holds only frames after the last one written, so none goes in twice.
void CaptureSession::writePreRoll(qint64 from) {
  const int frameBytes = format_.bytesPerFrame();
  const qint64 piece = static_cast<qint64>(preRollBuffer_.size()) / frameBytes;
  for (qint64 at = std::max(from, preRoll_.first()); at < preRoll_.end();) {
    const qint64 n = preRoll_.read(at, piece, preRollBuffer_.data());
    appendToTake(preRollBuffer_.data(), n);
    at += n;
  }
  preRoll_.skip(0);
}

void CaptureSession::appendToTake(const char* frames, qint64 count) {
  const qint64 n = std::min(count, maxFrames_ - written_.load(std::memory_order_relaxed));
  if (n <= 0 || diskError_.load() != DeviceError::None) return;  // the ring is still emptied: the callback never blocks
  if (!take_->append(frames, static_cast<size_t>(n * format_.bytesPerFrame()))) {
    diskError_.store(WriteErrorCode(errno));
    return;
  }
  if (summary_) {
    summary_->setExpectedFrames(summary_->frames() + n);
    SummaryWriter::appendSamples(*summary_, frames, n, format_.sample);
  }
  const qint64 written = written_.load(std::memory_order_relaxed) + n;
  written_.store(written, std::memory_order_release);
  if (written >= maxFrames_) done_.store(true, std::memory_order_release);
}

void CaptureSession::writeSizesWhenDue() {
  // The sizes follow the sound written: a kill leaves a take that holds all but the last moments.
  const auto now = std::chrono::steady_clock::now();
  if (now - lastSizes_ < kSizesEvery) return;
  lastSizes_ = now;
  if (take_->writeSizes()) sizesWritten_.store(take_->dataBytes());
}

void CaptureSession::diskLoop() {
  bool endedReported = false;
  bool soundWritten = false;
  StallWatch watch;
  lastSizes_ = std::chrono::steady_clock::now();
  while (!stopRequested_.load()) {
    drain();
    if (!soundWritten && written_.load() > 0) {
      soundWritten = true;
      std::lock_guard lock(feedMutex_);
      lastSizes_ = {};  // the take's sizes tell its first frames at once
      writeSizesWhenDue();
    }
    if (watch.stalled(callbacks_.load())) stalled_.store(true);
    if (const std::uint64_t lost = stream_->lostFrames(); lost != deviceLostSeen_) {
      deviceLostSeen_ = lost;
      deviceDropouts_.fetch_add(1);
    }
    const bool ended = done_.load() || diskError_.load() != DeviceError::None || stream_->failed() || stalled_.load();
    if (ended && !endedReported && onEnded_) {
      endedReported = true;
      onEnded_();
    }
    // The ring holds ten seconds: waking four times a second, as the sizes are rewritten, keeps it
    // far from full and costs a recording few wake-ups; finish() and beginTake() wake the thread
    // at once. Once a take is given, and until the first sound is in it, the thread looks every
    // few milliseconds, so that the take holds a recording's first moments as soon as the device
    // delivers them, not a quarter of a second later (a kill then would leave nothing of them).
    // A trigger that waits decides on frames, whenever they are looked at.
    const bool firstSoundDue = hasTake_.load() && !soundWritten && !waiting_.load();
    std::unique_lock lock(flushMutex_);
    flushWake_.wait_for(lock, firstSoundDue ? kFirstSoundEvery : kDrainEvery,
                        [this] { return stopRequested_.load() || wakeRequested_.exchange(false); });
  }
  drain();
  std::lock_guard lock(feedMutex_);
  if (!take_) return;
  if (!take_->writeSizes() && diskError_.load() == DeviceError::None) diskError_.store(WriteErrorCode(errno));
  ::fdatasync(take_->fd());
}

void CaptureSession::flushLoop() {
  // fdatasync can take seconds on a busy disk: on a thread of its own, it holds up neither the
  // emptying of the ring nor the rewriting of the sizes. Only what the sizes cover needs it.
  // Before a take is given (a monitor, which may stay one) there is nothing to flush: it sleeps
  // until beginTake or finish wakes it.
  qint64 flushed = 0;
  std::unique_lock lock(flushMutex_);
  flushWake_.wait(lock, [this] { return stopRequested_.load() || hasTake_.load(); });
  while (!flushWake_.wait_for(lock, kFlushEvery, [this] { return stopRequested_.load(); })) {
    const qint64 written = sizesWritten_.load();
    const int fd = takeFd_.load();
    if (written == flushed || fd < 0) continue;
    lock.unlock();
    ::fdatasync(fd);
    flushed = written;
    lock.lock();
  }
}

void CaptureSession::finish() {
  if (finished_) return;
  finished_ = true;
  if (stream_) stream_->stop();
  {
    std::lock_guard lock(flushMutex_);
    stopRequested_.store(true);
  }
  flushWake_.notify_all();
  if (disk_.joinable()) disk_.join();
  if (flusher_.joinable()) flusher_.join();
}

DeviceError CaptureSession::streamError() const {
  return stalled_.load() || (stream_ && stream_->failed()) ? DeviceError::Hardware : DeviceError::None;
}

quint64 CaptureSession::lostFrames() const {
  return overruns_.load() + (stream_ ? stream_->lostFrames() : 0);
}
