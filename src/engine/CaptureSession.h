#pragma once
// One running recording: the audio callback copies captured frames into a ring of ten seconds, a
// disk thread drains the ring into the take file (its first frames at once, then four times a
// second), rewriting the take's sizes as often, and a flush thread puts what they cover on the
// disk twice a second. The recording
// ends when it is finished from the owner's thread or when the callback has delivered maxFrames
// (a `to` position, or the RIFF size limit), or when the device went away; onEnded is then called
// from the disk thread. Given a summary, the disk thread folds into it what it writes to the take.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/DeviceError.h"
#include "engine/PeakMeter.h"
#include "engine/RingBuffer.h"
#include "platform/AudioBackend.h"

class TakeFile;
class WaveSummary;

class CaptureSession final : public StreamClient {
 public:
  CaptureSession(TakeFile& take, const StreamFormat& format, qint64 maxFrames, std::function<void()> onEnded,
                 std::shared_ptr<WaveSummary> summary = {});
  ~CaptureSession() override;

  // Opens and starts the input stream. Returns None or the error.
  DeviceError start(AudioBackend& backend);
  // Stops the stream and writes out everything captured. Idempotent; owner's thread.
  void finish();

  qint64 capturedFrames() const { return captured_.load(std::memory_order_acquire); }
  bool reachedEnd() const { return done_.load(std::memory_order_acquire); }  // maxFrames delivered
  DeviceError diskError() const { return diskError_.load(); }
  // Hardware once the device went away under the stream or stopped delivering sound, else None.
  DeviceError streamError() const;
  quint64 lostFrames() const;
  // Separate losses: runs of overflowing blocks in the ring, and each rise of the device's own
  // count that the disk thread sees.
  quint64 dropouts() const { return ringDropouts_.load() + deviceDropouts_.load(); }
  PeakMeter& meter() { return meter_; }

  Result process(const void* input, void* output, unsigned long frames) override;

 private:
  void drain();
  void writeSizesWhenDue();
  void diskLoop();
  void flushLoop();

  static constexpr std::chrono::milliseconds kDrainEvery{250};
  static constexpr std::chrono::milliseconds kFirstSoundEvery{5};  // until the first frames are written
  static constexpr std::chrono::milliseconds kSizesEvery{250};
  static constexpr std::chrono::milliseconds kFlushEvery{500};

  TakeFile& take_;
  StreamFormat format_;
  qint64 maxFrames_;
  std::function<void()> onEnded_;
  std::shared_ptr<WaveSummary> summary_;
  RingBuffer ring_;
  PeakMeter meter_;
  std::vector<char> drainBuffer_;  // allocated once: the disk thread allocates nothing per pass
  std::unique_ptr<AudioStream> stream_;
  std::thread disk_;
  std::thread flusher_;
  std::mutex flushMutex_;
  std::condition_variable flushWake_;  // the disk thread and the flusher sleep on it between passes
  std::chrono::steady_clock::time_point lastSizes_;  // disk thread
  std::atomic<qint64> sizesWritten_{0};  // data bytes the sizes on disk cover
  std::atomic<qint64> captured_{0};
  std::atomic<quint64> overruns_{0};
  std::atomic<quint64> ringDropouts_{0};
  std::atomic<quint64> deviceDropouts_{0};
  bool overflowing_ = false;          // the audio thread's own: the last block did not fit
  std::uint64_t deviceLostSeen_ = 0;  // the disk thread's own
  std::atomic<std::uint64_t> callbacks_{0};
  std::atomic<bool> stalled_{false};  // the device stopped delivering sound
  std::atomic<bool> done_{false};
  std::atomic<bool> stopRequested_{false};
  std::atomic<DeviceError> diskError_{DeviceError::None};
  bool finished_ = false;
};
