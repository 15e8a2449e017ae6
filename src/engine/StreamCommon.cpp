// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/StreamCommon.h"

#include <pthread.h>

#include <algorithm>

#include "engine/DeviceError.h"

// Sizes stream rings, names threads and turns a failed opening into a device error. Both sizes are
// whole numbers of frames, so a frame never straddles the ring's end, and both divide by the frame
// size, which must not be 0. The two differ in their limits and in which way they round.
size_t RingBytesFor(const StreamFormat& f) {
  const size_t frame = static_cast<size_t>(f.bytesPerFrame());
  const size_t want = std::clamp<size_t>(static_cast<size_t>(f.rate) * 2 * frame, 256 * 1024, 8 * 1024 * 1024);
  return std::max(want / frame, size_t{1}) * frame;
}

size_t CaptureRingBytesFor(const StreamFormat& f) {
  const size_t frame = static_cast<size_t>(f.bytesPerFrame());
  const size_t tenSeconds = static_cast<size_t>(f.rate) * 10 * frame;
  // The floor is rounded up to whole frames: 262146 bytes for 6-byte frames, not 262144.
  return std::max(tenSeconds, (256 * 1024 + frame - 1) / frame * frame);
}

void NameThread(std::thread& thread, const char* name) { ::pthread_setname_np(thread.native_handle(), name); }

DeviceError StreamErrorCode(StreamError e, StreamDirection direction) {
  switch (e) {
    case StreamError::None: return DeviceError::None;
    case StreamError::NoDevice: return DeviceError::NoSoundDevice;
    case StreamError::FormatRefused:
      return direction == StreamDirection::Capture ? DeviceError::WaveInputsUnsuitable : DeviceError::WaveOutputsUnsuitable;
    case StreamError::Failed: return DeviceError::Hardware;
  }
  // Reached when e matches no case above.
  return DeviceError::Hardware;
}
