// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/PlaybackSession.h"

#include <chrono>
#include <cstring>
#include <mutex>
#include <vector>

#include "engine/DeviceError.h"
#include "engine/StreamCommon.h"

// Plays a fixed number of frames through a ring that the disk side fills and the audio callback
// drains. start fills the ring on the caller's thread before the disk thread and the stream run;
// after that the two sides share only the ring and atomics. The disk loop also watches for the
// end, a failure or a stall, and finish joins it before stopping the stream.
PlaybackSession::PlaybackSession(std::unique_ptr<FrameReader> reader, const StreamFormat& format, qint64 frames,
                                 std::function<void()> onEnded)
    : reader_(std::move(reader)), format_(format), total_(frames), onEnded_(std::move(onEnded)),
      ring_(RingBytesFor(format)) {}

PlaybackSession::~PlaybackSession() { finish(); }

DeviceError PlaybackSession::start(AudioBackend& backend) {
  if (!ring_.valid()) return DeviceError::OutOfMemory;
  StreamError e = StreamError::None;
  stream_ = backend.openStream(StreamDirection::Playback, format_, *this, e);
  if (!stream_) return StreamErrorCode(e, StreamDirection::Playback);
  // No disk thread exists yet, so queued_ still has a single user, and a read error here is
  // returned before anything plays.
  fill();
  if (readError_.load() != DeviceError::None) return readError_.load();
  disk_ = std::thread([this] { diskLoop(); });
  NameThread(disk_, "vosket-play");
  if (!stream_->start()) {
    finish();
    return DeviceError::Hardware;
  }
  return DeviceError::None;
}

void PlaybackSession::fill() {
  const int frameBytes = format_.bytesPerFrame();
  // Rounded down to whole frames: 6-byte frames give 65532 bytes.
  std::vector<char> buf(64 * 1024 / frameBytes * frameBytes);
  while (queued_ < total_ && readError_.load() == DeviceError::None) {
    const qint64 room = static_cast<qint64>(ring_.writable()) / frameBytes;
    const qint64 n = std::min({room, total_ - queued_, static_cast<qint64>(buf.size()) / frameBytes});
    // A full ring ends the pass; the next one carries on from queued_.
    if (n <= 0) return;
    if (!reader_->read(buf.data(), n)) {
      readError_.store(DeviceError::FileRead);
      return;
    }
    ring_.write(buf.data(), static_cast<size_t>(n * frameBytes));
    queued_ += n;
  }
}

StreamClient::Result PlaybackSession::process(const void*, void* output, unsigned long frames) {
  callbacks_.fetch_add(1, std::memory_order_relaxed);
  const int frameBytes = format_.bytesPerFrame();
  char* out = static_cast<char*>(output);
  const qint64 played = played_.load(std::memory_order_relaxed);
  // With 100 frames left and 256 asked for, wanted is 100 and the other 156 become silence.
  const qint64 wanted = std::min<qint64>(static_cast<qint64>(frames), total_ - played);
  const qint64 got = static_cast<qint64>(ring_.read(out, static_cast<size_t>(wanted * frameBytes))) / frameBytes;
  const char silence = format_.sample == SampleType::U8 ? static_cast<char>(0x80) : 0;
  std::memset(out + got * frameBytes, silence, static_cast<size_t>((static_cast<qint64>(frames) - got) * frameBytes));
  meter_.measure(out, static_cast<unsigned long>(got), format_);
  played_.store(played + got, std::memory_order_release);
  // After a read error the frames already in the ring are still played before the stream
  // completes.
  const bool failed = readError_.load(std::memory_order_relaxed) != DeviceError::None && ring_.readable() == 0;
  if (played + got >= total_ || failed) {
    allHanded_.store(true, std::memory_order_release);
    return Complete;
  }
  // Only frames that were due count as lost, not the padding after the end.
  if (got < wanted) underruns_.fetch_add(static_cast<quint64>(wanted - got), std::memory_order_relaxed);
  return Continue;
}

void PlaybackSession::diskLoop() {
  StallWatch watch;
  while (!stopRequested_.load()) {
    fill();
    const bool playedOut = allHanded_.load() && !stream_->isActive();
    // Once the last frame is handed over the device only plays out: no callbacks are due.
    if (!allHanded_.load() && watch.stalled(callbacks_.load())) stalled_.store(true);
    if (playedOut || stream_->failed() || stalled_.load()) {
      // Stored before the call, so that onEnded can already tell a full play from a failure or
      // stall. It runs on the disk thread, which finish joins, so it must not call finish itself.
      ended_.store(playedOut);
      if (onEnded_) onEnded_();
      return;
    }
    std::unique_lock lock(wakeMutex_);
    wake_.wait_for(lock, allHanded_.load() ? kPlayOutEvery : kFillEvery, [this] { return stopRequested_.load(); });
  }
}

void PlaybackSession::finish() {
  if (finished_) return;
  finished_ = true;
  {
    // Under the mutex the flag cannot change between the sleeper's check and its wait, which would
    // miss the wake-up.
    std::lock_guard lock(wakeMutex_);
    stopRequested_.store(true);
  }
  wake_.notify_all();
  // The disk loop uses stream_, so it has to be gone before the stream is stopped.
  if (disk_.joinable()) disk_.join();
  if (stream_) stream_->stop();
}

DeviceError PlaybackSession::streamError() const {
  return stalled_.load() || (stream_ && stream_->failed()) ? DeviceError::Hardware : DeviceError::None;
}

quint64 PlaybackSession::lostFrames() const {
  return underruns_.load() + (stream_ ? stream_->lostFrames() : 0);
}
