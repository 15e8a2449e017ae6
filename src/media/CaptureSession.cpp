/*
 * Records from an audio stream into a take file, with a ring buffer between the stream's callback
 * and a disk thread. process() copies sound into the ring and does no file work; diskLoop()
 * empties the ring into the file, pausing 5 ms between rounds. The atomics done_ and diskError_
 * tell the disk thread that the recording is over, which it reports once through onEnded_.
 * finish(), also run by the destructor, stops the stream and then the thread.
 */
#include "media/CaptureSession.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <vector>

#include "media/MciErrors.h"
#include "media/StreamCommon.h"
#include "media/TakeFile.h"

CaptureSession::CaptureSession(TakeFile& take, const StreamFormat& format, qint64 maxFrames,
                               std::function<void()> onEnded)
    : take_(take), format_(format), maxFrames_(maxFrames), onEnded_(std::move(onEnded)), ring_(RingBytesFor(format)) {}

CaptureSession::~CaptureSession() { finish(); }

int CaptureSession::start(AudioBackend& backend) {
  StreamError e = StreamError::None;
  stream_ = backend.openStream(StreamDirection::Capture, format_, *this, e);
  if (!stream_) return StreamErrorCode(e, StreamDirection::Capture);
  // Runs before the stream starts, so the ring is being emptied when the first sound arrives. If
  // the stream then refuses to start, finish() joins the thread again.
  disk_ = std::thread([this] { diskLoop(); });
  if (!stream_->start()) {
    finish();
    return mci::kHardware;
  }
  return mci::kNoError;
}

StreamClient::Result CaptureSession::process(const void* input, void*, unsigned long frames) {
  if (done_.load(std::memory_order_relaxed)) return Complete;
  const int frameBytes = format_.bytesPerFrame();
  const qint64 captured = captured_.load(std::memory_order_relaxed);
  const qint64 wanted = std::min<qint64>(static_cast<qint64>(frames), maxFrames_ - captured);
  // Whole frames only: with 1000 wanted and room for 900, 900 are written and 100 count as
  // overruns. Dropped frames do not count towards maxFrames_.
  const qint64 fit = std::min<qint64>(wanted, static_cast<qint64>(ring_.writable() / frameBytes));
  ring_.write(input, static_cast<size_t>(fit * frameBytes));
  if (fit < wanted) overruns_.fetch_add(static_cast<quint64>(wanted - fit), std::memory_order_relaxed);
  captured_.store(captured + fit, std::memory_order_release);
  if (captured + fit >= maxFrames_) {
    done_.store(true, std::memory_order_release);
    return Complete;
  }
  return Continue;
}

void CaptureSession::drain() {
  // Rounded down to whole frames: 6-byte frames give 65532 bytes, not 65536.
  std::vector<char> buf(64 * 1024 / format_.bytesPerFrame() * format_.bytesPerFrame());
  while (size_t n = ring_.read(buf.data(), buf.size())) {
    if (diskError_.load() != 0) continue;  // keep emptying the ring so the callback never blocks
    if (!take_.append(buf.data(), n)) diskError_.store(WriteErrorCode(errno));
  }
}

void CaptureSession::diskLoop() {
  using Clock = std::chrono::steady_clock;
  auto lastSizes = Clock::now();
  bool endedReported = false;
  while (!stopRequested_.load()) {
    drain();
    if (Clock::now() - lastSizes >= std::chrono::milliseconds(500)) {
      // The sizes, and the sound up to them, reach the disk as the recording goes: a crash loses
      // at most the last second, and a save of the take has little left to flush.
      if (take_.writeSizes()) ::fdatasync(take_.fd());
      lastSizes = Clock::now();
    }
    const bool ended = done_.load() || diskError_.load() != 0;
    // onEnded_ runs on this thread, which finish() joins, so it must not call finish() itself. The
    // loop goes on until stopRequested_ is set.
    if (ended && !endedReported && onEnded_) {
      endedReported = true;
      onEnded_();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  drain();
  if (!take_.writeSizes() && diskError_.load() == 0) diskError_.store(WriteErrorCode(errno));
  ::fdatasync(take_.fd());
}

void CaptureSession::finish() {
  if (finished_) return;
  finished_ = true;
  // The stream stops before the thread is told to, so the last sound in the ring is still written
  // by the drain() after the loop.
  if (stream_) stream_->stop();
  stopRequested_.store(true);
  if (disk_.joinable()) disk_.join();
}

quint64 CaptureSession::lostFrames() const {
  return overruns_.load() + (stream_ ? stream_->lostFrames() : 0);
}
