// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/VirtualAudioBackend.h"

#include <algorithm>
#include <cstring>

// Simulates a sound card whose time moves only through advance and advanceFrames. openStream picks
// a device and hands the caller a Stream, which registers itself with the backend and removes
// itself when destroyed. The backend keeps plain pointers and the stream keeps references, so
// backend and client must outlive it. Once started, a stream calls its client block by block:
// capture hands over generated signal bytes, while playback output is appended to one buffer
// shared by all streams. Each stream's frame clock picks the position in the signal.
class VirtualAudioBackend::Stream final : public AudioStream {
 public:
  // The signal is copied at opening, so a later change of captureSignal does not reach this
  // stream.
  Stream(VirtualAudioBackend& owner, StreamDirection direction, const StreamFormat& format, StreamClient& client)
      : owner_(owner), direction_(direction), format_(format), client_(client),
        signal_(owner.captureSignal ? owner.captureSignal : Signal(&CaptureValue)) {
    owner_.streams_.push_back(this);
    ++owner_.open_;
  }
  ~Stream() override {
    std::erase(owner_.streams_, this);
    --owner_.open_;
  }
  bool start() override {
    active_ = true;
    return true;
  }
  // The clock and the remainder are kept, so a stream started again goes on with the next frame of
  // its signal.
  void stop() override { active_ = false; }
  bool isActive() const override { return active_; }
  std::uint64_t lostFrames() const override { return lost_; }
  bool failed() const override { return failed_; }
  void drop(qint64 frames) {
    if (direction_ != StreamDirection::Capture || !active_) return;
    // Moving the clock leaves a jump in the signal: after 100 frames, a drop of 50 makes the next
    // block begin with frame 150.
    clock_ += static_cast<std::uint64_t>(frames);
    lost_ += static_cast<std::uint64_t>(frames);
  }
  void lose() {
    failed_ = true;
    active_ = false;
  }

  // Runs the callback for frames frames of this stream's clock.
  void run(qint64 frames) {
    std::vector<char> buffer;
    // Checked before each block, because the callback can end the stream; the frames left over are
    // then discarded.
    while (frames > 0 && active_) {
      // With blockFrames at 256, 600 frames run as 256, 256 and 88. Zero or less counts as 1,
      // since empty blocks would never use up the frames.
      const qint64 n = std::min<qint64>(frames, std::max(1, owner_.blockFrames));
      // Cleared for each block, so bytes a playback client leaves unwritten are zero and not the
      // previous block's data.
      buffer.assign(static_cast<size_t>(n * format_.bytesPerFrame()), 0);
      StreamClient::Result r;
      if (direction_ == StreamDirection::Capture) {
        const QByteArray in = SignalBytes(format_, clock_, static_cast<std::uint64_t>(n), signal_);
        r = client_.process(in.constData(), nullptr, static_cast<unsigned long>(n));
      } else {
        r = client_.process(nullptr, buffer.data(), static_cast<unsigned long>(n));
        // The whole block is kept whatever the result, also when the client returns Complete with
        // it.
        owner_.played_.append(buffer.data(), static_cast<qsizetype>(buffer.size()));
      }
      clock_ += static_cast<std::uint64_t>(n);
      frames -= n;
      if (r == StreamClient::Complete) active_ = false;
    }
  }

  // Carries the fraction of a frame in thousandths. At 44100 Hz, 1 ms is 44.1 frames: the first
  // call returns 44 and keeps 100, the tenth returns 45, and ten calls make exactly 441.
  qint64 framesFor(qint64 ms) {
    const qint64 total = ms * format_.rate + remainder_;
    remainder_ = total % 1000;
    return total / 1000;
  }

 private:
  VirtualAudioBackend& owner_;
  StreamDirection direction_;
  StreamFormat format_;
  StreamClient& client_;
  std::atomic<bool> active_{false};
  std::atomic<bool> failed_{false};
  Signal signal_;
  std::uint64_t clock_ = 0;
  std::atomic<std::uint64_t> lost_{0};
  qint64 remainder_ = 0;
};

VirtualAudioBackend::VirtualAudioBackend() = default;
VirtualAudioBackend::~VirtualAudioBackend() = default;

std::unique_ptr<AudioStream> VirtualAudioBackend::openStream(StreamDirection direction, const StreamFormat& format,
                                                             StreamClient& client, StreamError& error) {
  // A fault set by the test comes before the device lookup; without one this also resets the
  // caller's error to None.
  error = direction == StreamDirection::Capture ? captureFault : playbackFault;
  if (error != StreamError::None) return nullptr;
  const std::vector<AudioDevice>& list = direction == StreamDirection::Capture ? captureDevices : playbackDevices;
  // Without a device name the first entry marked default is taken. A list with no default ends in
  // NoDevice, just as an unknown name does.
  const auto device = std::find_if(list.begin(), list.end(), [&](const AudioDevice& d) {
    return format.device.isEmpty() ? d.isDefault : d.name == format.device;
  });
  if (device == list.end()) {
    error = StreamError::NoDevice;
    return nullptr;
  }
  (direction == StreamDirection::Capture ? openedCapture_ : openedPlayback_) = device->name;
  (direction == StreamDirection::Capture ? captureTitle_ : playbackTitle_) = format.title;
  return std::make_unique<Stream>(*this, direction, format, client);
}

std::vector<AudioDevice> VirtualAudioBackend::devices(StreamDirection direction) {
  return direction == StreamDirection::Capture ? captureDevices : playbackDevices;
}

QString VirtualAudioBackend::openedTitle(StreamDirection direction) const {
  return direction == StreamDirection::Capture ? captureTitle_ : playbackTitle_;
}

QString VirtualAudioBackend::openedDevice(StreamDirection direction) const {
  return direction == StreamDirection::Capture ? openedCapture_ : openedPlayback_;
}

std::vector<AudioDevice> VirtualAudioBackend::DefaultDevices(StreamDirection direction) {
  const QString host = QStringLiteral("virtual");
  if (direction == StreamDirection::Capture) {
    return {{QStringLiteral("virtual-mic"), QStringLiteral("Virtual Microphone"), host, 2, 44100, true, false},
            {QStringLiteral("virtual-usb-mic"), QStringLiteral("USB Microphone"), host, 1, 48000, false, false},
            {QStringLiteral("virtual-speakers.monitor"), QStringLiteral("Monitor of Virtual Speakers"), host, 2,
             44100, false, true}};
  }
  return {{QStringLiteral("virtual-speakers"), QStringLiteral("Virtual Speakers"), host, 2, 44100, true, false},
          {QStringLiteral("virtual-headset"), QStringLiteral("USB Headset"), host, 2, 48000, false, false}};
}

void VirtualAudioBackend::advance(qint64 ms) {
  // A copy is walked because a callback may open or close streams and so change streams_. A stream
  // opened meanwhile first runs at the next advance, and a pointer must still be valid when its
  // turn comes.
  const std::vector<Stream*> running = streams_;
  for (Stream* s : running) {
    if (s->isActive()) s->run(s->framesFor(ms));
  }
}

void VirtualAudioBackend::advanceFrames(qint64 frames) {
  const std::vector<Stream*> running = streams_;
  for (Stream* s : running) {
    // Goes round framesFor, so the fraction kept by advance stays as it was.
    if (s->isActive()) s->run(frames);
  }
}

void VirtualAudioBackend::dropCaptureFrames(qint64 frames) {
  // No copy is needed here: drop calls no client, so the list cannot change during the loop.
  for (Stream* s : streams_) s->drop(frames);
}

void VirtualAudioBackend::loseStreams() {
  for (Stream* s : streams_) s->lose();
}

std::int16_t VirtualAudioBackend::CaptureValue(std::uint64_t frame, int channel) {
  // Repeats every 16384 frames: frame 16383 holds 32766 and 32767 in its first two channels, and
  // frame 16384 holds 0 and 1 again.
  return static_cast<std::int16_t>((2 * frame + static_cast<std::uint64_t>(channel)) % 32768);
}

QByteArray VirtualAudioBackend::CaptureBytes(const StreamFormat& format, std::uint64_t first, std::uint64_t count) {
  return SignalBytes(format, first, count, &CaptureValue);
}

QByteArray VirtualAudioBackend::SignalBytes(const StreamFormat& format, std::uint64_t first, std::uint64_t count,
                                            const Signal& signal) {
  // Sized up front and filled through p, so bytesPerFrame() must equal the channels times the
  // bytes written per sample below.
  QByteArray out(static_cast<qsizetype>(count * static_cast<std::uint64_t>(format.bytesPerFrame())), 0);
  char* p = out.data();
  for (std::uint64_t f = first; f < first + count; ++f) {
    for (int c = 0; c < format.channels; ++c) {
      const std::int32_t v = signal(f, c);
      switch (format.sample) {
        // Unsigned 8-bit audio is centred on 128: -32768 becomes 0, 0 becomes 128 and 32767
        // becomes 255.
        case SampleType::U8: *p++ = static_cast<char>((v >> 8) + 128); break;
        case SampleType::S16: {
          const std::int16_t s = static_cast<std::int16_t>(v);
          std::memcpy(p, &s, 2);
          p += 2;
          break;
        }
        case SampleType::S24: {
          // Scaled to 24 bits, so 1 becomes 256. Copying the first three bytes takes the low ones,
          // which relies on little-endian order.
          const std::int32_t s = v << 8;
          std::memcpy(p, &s, 3);
          p += 3;
          break;
        }
        case SampleType::S32: {
          const std::int32_t s = v << 16;
          std::memcpy(p, &s, 4);
          p += 4;
          break;
        }
        case SampleType::F32: {
          // Dividing by 32768 maps the range to -1.0 up to just under 1.0; 16384 becomes 0.5.
          const float s = static_cast<float>(v) / 32768.0f;
          std::memcpy(p, &s, 4);
          p += 4;
          break;
        }
      }
    }
  }
  return out;
}
