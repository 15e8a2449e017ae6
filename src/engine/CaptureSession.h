// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One input stream: the audio callback copies captured frames into a ring of ten seconds, and a
// disk thread drains it. Before a take is given (the monitor of a new recording: the level meter
// runs) the thread keeps the last frames heard in a pre-roll ring; once a take is given it writes
// into it (its first frames at once, then four times a second), rewriting the take's sizes as
// often, and a flush thread puts what they cover on the disk twice a second. The one stream runs
// from the monitor's start through the recording, so the pre-roll and what follows it are
// continuous: every frame is numbered by its place in the stream, and the thread alone decides
// which go into the take. Under a level trigger it writes only from the sound that set it off
// (with the pre-roll before it), and pauses after the silence that pauses it.
//
// The recording ends when it is finished from the owner's thread or when the take holds
// maxFrames (a `to` position, or the RIFF size limit), or when the device went away; onEnded is
// then called from the disk thread. Given a summary, the disk thread folds into it what it writes.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/DeviceError.h"
#include "engine/LevelTrigger.h"
#include "engine/PeakMeter.h"
#include "engine/PreRollRing.h"
#include "engine/RecordStart.h"
#include "engine/RingBuffer.h"
#include "platform/AudioBackend.h"

class TakeFile;
class WaveSummary;

class CaptureSession final : public StreamClient {
 public:
  // An input that keeps up to heldFrames heard before a take is given (RecordStart::heldFrames).
  CaptureSession(const StreamFormat& format, qint64 heldFrames, std::function<void()> onEnded);
  // A recording into take from the stream's first frame on.
  CaptureSession(TakeFile& take, const StreamFormat& format, qint64 maxFrames, std::function<void()> onEnded,
                 std::shared_ptr<WaveSummary> summary = {});
  ~CaptureSession() override;

  // Opens and starts the input stream. Returns None or the error.
  DeviceError start(AudioBackend& backend);
  // Owner's thread, once: from now on the stream records into take, beginning with up to
  // start.preRollFrames frames heard before this call (as many as were heard and kept), or, under
  // its trigger, waits for sound. A take given before start() begins with the stream's first frame.
  void beginTake(TakeFile& take, qint64 maxFrames, const RecordStart& start, std::shared_ptr<WaveSummary> summary = {});
  // Stops the stream and writes out everything captured. Idempotent; owner's thread.
  void finish();
  // Called from the disk thread each time the trigger turns waitingForSound(); set before start().
  void setOnWaitingChanged(std::function<void()> onWaitingChanged) { onWaitingChanged_ = std::move(onWaitingChanged); }

  // The frames the take holds or is sure to hold (those captured since its start).
  qint64 takeFrames() const;
  bool hasTake() const { return hasTake_.load(std::memory_order_acquire); }
  // Under a trigger: no sound has started the take yet, or silence has paused it.
  bool waitingForSound() const { return waiting_.load(std::memory_order_acquire); }
  bool reachedEnd() const { return done_.load(std::memory_order_acquire); }  // maxFrames delivered
  DeviceError diskError() const { return diskError_.load(); }
  // Hardware once the device went away under the stream or stopped delivering sound, else None.
  DeviceError streamError() const;
  quint64 lostFrames() const;
  // Separate losses: runs of overflowing blocks in the ring, and each rise of the device's own
  // count that the disk thread sees.
  quint64 dropouts() const { return ringDropouts_.load() + deviceDropouts_.load(); }
  PeakMeter& meter() { return meter_; }
  const StreamFormat& format() const { return format_; }

  Result process(const void* input, void* output, unsigned long frames) override;

 private:
  void drain();
  void feed(const char* frames, qint64 count);
  void writeToTake(const char* frames, qint64 count);
  void appendToTake(const char* frames, qint64 count);
  void writePreRoll(qint64 from);
  void writeSizesWhenDue();
  void diskLoop();
  void flushLoop();

  static constexpr std::chrono::milliseconds kDrainEvery{250};
  static constexpr std::chrono::milliseconds kFirstSoundEvery{5};  // until the first frames are written
  static constexpr std::chrono::milliseconds kSizesEvery{250};
  static constexpr std::chrono::milliseconds kFlushEvery{500};
  static constexpr qint64 kNoLimit = std::numeric_limits<qint64>::max();

  StreamFormat format_;
  std::function<void()> onEnded_;
  std::function<void()> onWaitingChanged_;
  RingBuffer ring_;
  PeakMeter meter_;
  std::vector<char> drainBuffer_;  // allocated once: the disk thread allocates nothing per pass
  std::unique_ptr<AudioStream> stream_;
  std::thread disk_;
  std::thread flusher_;
  std::mutex flushMutex_;
  std::condition_variable flushWake_;  // the disk thread and the flusher sleep on it between passes

  // What the disk thread feeds, set by beginTake under feedMutex_, which the thread holds for a pass.
  std::mutex feedMutex_;
  TakeFile* take_ = nullptr;
  std::shared_ptr<WaveSummary> summary_;
  qint64 maxFrames_ = 0;
  qint64 preRollFrames_ = 0;
  std::optional<LevelTrigger> trigger_;
  qint64 startFrame_ = 0;        // without a trigger: the stream's frame the take begins with
  bool preRollPending_ = false;  // the pre-roll before startFrame_ is still to be written
  PreRollRing preRoll_;
  std::atomic<qint64> written_{0};  // frames in the take

  std::vector<char> preRollBuffer_;  // the pre-roll's way into the take, allocated once
  bool triggered_ = false;           // owner's thread: the take's frames are those written
  std::atomic<bool> hasTake_{false};
  std::atomic<bool> waiting_{false};
  std::atomic<qint64> streamLimit_{kNoLimit};  // the callback ends at this stream frame
  std::atomic<qint64> startForCount_{0};       // takeFrames() without a trigger: captured minus this
  std::atomic<int> takeFd_{-1};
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
  std::atomic<bool> wakeRequested_{false};  // a take was given: its pre-roll is due
  std::atomic<DeviceError> diskError_{DeviceError::None};
  bool finished_ = false;
};
