#include "engine/CaptureSession.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <vector>

#include "engine/DeviceError.h"
#include "engine/StreamCommon.h"
#include "engine/SummaryWriter.h"
#include "engine/TakeFile.h"

CaptureSession::CaptureSession(TakeFile& take, const StreamFormat& format, qint64 maxFrames,
                               std::function<void()> onEnded, std::shared_ptr<WaveSummary> summary)
    : take_(take), format_(format), maxFrames_(maxFrames), onEnded_(std::move(onEnded)), summary_(std::move(summary)),
      ring_(CaptureRingBytesFor(format)),
      drainBuffer_(64 * 1024 / format.bytesPerFrame() * format.bytesPerFrame()) {}

CaptureSession::~CaptureSession() { finish(); }

DeviceError CaptureSession::start(AudioBackend& backend) {
  if (!ring_.valid()) return DeviceError::OutOfMemory;
  StreamError e = StreamError::None;
  stream_ = backend.openStream(StreamDirection::Capture, format_, *this, e);
  if (!stream_) return StreamErrorCode(e, StreamDirection::Capture);
  disk_ = std::thread([this] { diskLoop(); });
  flusher_ = std::thread([this] { flushLoop(); });
  if (!stream_->start()) {
    finish();
    return DeviceError::Hardware;
  }
  return DeviceError::None;
}

StreamClient::Result CaptureSession::process(const void* input, void*, unsigned long frames) {
  callbacks_.fetch_add(1, std::memory_order_relaxed);
  if (done_.load(std::memory_order_relaxed)) return Complete;
  const int frameBytes = format_.bytesPerFrame();
  const qint64 captured = captured_.load(std::memory_order_relaxed);
  const qint64 wanted = std::min<qint64>(static_cast<qint64>(frames), maxFrames_ - captured);
  const qint64 fit = std::min<qint64>(wanted, static_cast<qint64>(ring_.writable() / frameBytes));
  ring_.write(input, static_cast<size_t>(fit * frameBytes));
  meter_.measure(input, static_cast<unsigned long>(wanted), format_);
  if (fit < wanted) {
    overruns_.fetch_add(static_cast<quint64>(wanted - fit), std::memory_order_relaxed);
    if (!overflowing_) ringDropouts_.fetch_add(1, std::memory_order_relaxed);
  }
  overflowing_ = fit < wanted;
  captured_.store(captured + fit, std::memory_order_release);
  if (captured + fit >= maxFrames_) {
    done_.store(true, std::memory_order_release);
    return Complete;
  }
  return Continue;
}

void CaptureSession::drain() {
  while (size_t n = ring_.read(drainBuffer_.data(), drainBuffer_.size())) {
    if (diskError_.load() != DeviceError::None) continue;  // keep emptying the ring so the callback never blocks
    if (!take_.append(drainBuffer_.data(), n)) {
      diskError_.store(WriteErrorCode(errno));
    } else if (summary_) {
      const qint64 frames = static_cast<qint64>(n) / format_.bytesPerFrame();
      summary_->setExpectedFrames(summary_->frames() + frames);
      SummaryWriter::appendSamples(*summary_, drainBuffer_.data(), frames, format_.sample);
    }
    writeSizesWhenDue();  // a long drain after a stall still rewrites them on time
  }
}

void CaptureSession::writeSizesWhenDue() {
  // The sizes follow the sound written: a kill leaves a take that holds all but the last moments.
  const auto now = std::chrono::steady_clock::now();
  if (now - lastSizes_ < kSizesEvery) return;
  lastSizes_ = now;
  if (take_.writeSizes()) sizesWritten_.store(take_.dataBytes());
}

void CaptureSession::diskLoop() {
  bool endedReported = false;
  bool soundWritten = false;
  StallWatch watch;
  lastSizes_ = std::chrono::steady_clock::now();
  while (!stopRequested_.load()) {
    const bool soundCame = captured_.load(std::memory_order_acquire) > 0;
    drain();
    if (soundCame && !soundWritten) {
      soundWritten = true;
      lastSizes_ = {};  // the take's sizes tell its first frames at once
    }
    writeSizesWhenDue();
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
    // far from full and costs a recording few wake-ups; finish() wakes the thread at once. Until
    // the first sound is in the take the thread looks every few milliseconds, so that the take
    // holds a recording's first moments as soon as the device delivers them, not a quarter of a
    // second later (a kill then would leave nothing of them).
    std::unique_lock lock(flushMutex_);
    flushWake_.wait_for(lock, soundWritten ? kDrainEvery : kFirstSoundEvery, [this] { return stopRequested_.load(); });
  }
  drain();
  if (!take_.writeSizes() && diskError_.load() == DeviceError::None) diskError_.store(WriteErrorCode(errno));
  ::fdatasync(take_.fd());
}

void CaptureSession::flushLoop() {
  // fdatasync can take seconds on a busy disk: on a thread of its own, it holds up neither the
  // emptying of the ring nor the rewriting of the sizes. Only what the sizes cover needs it.
  qint64 flushed = 0;
  std::unique_lock lock(flushMutex_);
  while (!flushWake_.wait_for(lock, kFlushEvery, [this] { return stopRequested_.load(); })) {
    const qint64 written = sizesWritten_.load();
    if (written == flushed) continue;
    lock.unlock();
    ::fdatasync(take_.fd());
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
