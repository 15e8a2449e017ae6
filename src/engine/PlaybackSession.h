// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One running play: a disk thread reads the frames ahead of the play position into a ring, and
// the audio callback copies them out to the device. The ring is filled before the stream starts.
// When every frame has been handed to the device and the stream has played out, onEnded is called
// from the disk thread; so it is when the device went away.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/DeviceError.h"
#include "engine/PeakMeter.h"
#include "engine/RingBuffer.h"
#include "platform/AudioBackend.h"

// Reads consecutive frames of what is played, in the stream's format.
class FrameReader {
 public:
  virtual ~FrameReader() = default;
  virtual bool read(char* dst, qint64 frames) = 0;
};

class PlaybackSession final : public StreamClient {
 public:
  PlaybackSession(std::unique_ptr<FrameReader> reader, const StreamFormat& format, qint64 frames,
                  std::function<void()> onEnded);
  ~PlaybackSession() override;

  DeviceError start(AudioBackend& backend);
  void finish();                     // stops at once; idempotent; owner's thread

  qint64 playedFrames() const { return played_.load(std::memory_order_acquire); }
  bool reachedEnd() const { return ended_.load(); }
  DeviceError readError() const { return readError_.load(); }
  // Hardware once the device went away under the stream or stopped taking sound, else None.
  DeviceError streamError() const;
  quint64 lostFrames() const;
  PeakMeter& meter() { return meter_; }

  Result process(const void* input, void* output, unsigned long frames) override;

 private:
  void fill();
  void diskLoop();

  // The ring holds two seconds or more: a pass four times a second keeps it full. Once the last
  // frame is handed over, the end of the play-out is looked for closely.
  static constexpr std::chrono::milliseconds kFillEvery{250};
  static constexpr std::chrono::milliseconds kPlayOutEvery{5};

  std::unique_ptr<FrameReader> reader_;
  StreamFormat format_;
  qint64 total_;
  std::function<void()> onEnded_;
  RingBuffer ring_;
  PeakMeter meter_;
  std::unique_ptr<AudioStream> stream_;
  std::thread disk_;
  qint64 queued_ = 0;  // frames read into the ring (disk thread)
  std::atomic<qint64> played_{0};
  std::atomic<quint64> underruns_{0};
  std::atomic<bool> allHanded_{false};  // the callback has handed over the last frame
  std::atomic<std::uint64_t> callbacks_{0};
  std::atomic<bool> stalled_{false};  // the device stopped taking sound
  std::atomic<bool> ended_{false};
  std::atomic<bool> stopRequested_{false};
  std::mutex wakeMutex_;
  std::condition_variable wake_;  // the disk thread sleeps on it between passes; finish() wakes it
  std::atomic<DeviceError> readError_{DeviceError::None};
  bool finished_ = false;
};
