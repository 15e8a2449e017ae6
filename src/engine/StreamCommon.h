// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the capture and playback sessions share.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <thread>

#include "engine/DeviceError.h"
#include "platform/AudioBackend.h"

// Ring size for a play: two seconds of sound in whole frames, between 256 KiB and 8 MiB.
size_t RingBytesFor(const StreamFormat& format);
// Ring size for a recording: ten seconds of sound in whole frames, at least 256 KiB, so that a
// disk held up that long loses nothing.
size_t CaptureRingBytesFor(const StreamFormat& format);
// Names a session's thread as top and perf show it (at most 15 characters).
void NameThread(std::thread& thread, const char* name);
// The device error for a stream that could not be opened.
DeviceError StreamErrorCode(StreamError e, StreamDirection direction);

// Tells a stream whose device has stopped calling back (an unplugged card, a sound server that
// hangs) from one that runs: the count of callbacks has not moved for kAfter. Disk thread only.
class StallWatch {
 public:
  static constexpr std::chrono::seconds kAfter{2};
  bool stalled(std::uint64_t callbacks) {
    const auto now = std::chrono::steady_clock::now();
    if (callbacks != seen_ || since_ == std::chrono::steady_clock::time_point{}) {
      seen_ = callbacks;
      since_ = now;
    }
    return now - since_ >= kAfter;
  }

 private:
  std::uint64_t seen_ = 0;
  std::chrono::steady_clock::time_point since_{};
};
