// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A sound card for tests: no hardware and no thread of its own. Streams run only when the test
// advances the clock, which calls each running stream's callback on the test's thread in blocks
// of at most blockFrames frames. Capture delivers a known signal (CaptureValue); playback keeps
// every byte it consumed. Each direction has a list of devices of its own (DefaultDevices), which
// tests may change; a stream opens on the device its format names, or on the list's default.
#include <QByteArray>
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/AudioBackend.h"

class VirtualAudioBackend final : public AudioBackend {
 public:
  VirtualAudioBackend();
  ~VirtualAudioBackend() override;

  std::unique_ptr<AudioStream> openStream(StreamDirection direction, const StreamFormat& format,
                                          StreamClient& client, StreamError& error) override;
  std::vector<AudioDevice> devices(StreamDirection direction) override;
  AudioLibrary library() const override { return {QStringLiteral("virtual"), 1, 2}; }

  // Runs every started stream for ms milliseconds (frames = ms x rate / 1000, remainders kept).
  void advance(qint64 ms);
  // Runs every started stream for exactly frames frames.
  void advanceFrames(qint64 frames);
  // The card goes away: every open stream turns inactive and failed, as under a server that ended.
  void loseStreams();
  // The card drops the next frames frames of every running capture stream, as an overflow: the
  // stream's clock moves on past them and its lostFrames() counts them.
  void dropCaptureFrames(qint64 frames);

  // The capture signal: a 16-bit ramp, frame n of a stream (counted from its start) holding
  // (2n + channel) mod 32768 in every channel; other sample types carry the same value scaled.
  static std::int16_t CaptureValue(std::uint64_t frame, int channel);
  // The bytes a capture stream of that format delivers for frames [first, first + count).
  static QByteArray CaptureBytes(const StreamFormat& format, std::uint64_t first, std::uint64_t count);
  // A signal of the test's own in place of CaptureValue, for the streams started after it is set.
  using Signal = std::function<std::int16_t(std::uint64_t frame, int channel)>;
  Signal captureSignal;

  QByteArray played() const { return played_; }  // everything playback consumed, in order
  void clearPlayed() { played_.clear(); }
  int openStreams() const { return open_; }
  // The name of the device the last stream of that direction was opened on; empty before any.
  QString openedDevice(StreamDirection direction) const;
  // The title (StreamFormat::title) the last stream of that direction was opened with.
  QString openedTitle(StreamDirection direction) const;

  // Two inputs, the first the default, and the monitor of the default output; two outputs.
  static std::vector<AudioDevice> DefaultDevices(StreamDirection direction);
  std::vector<AudioDevice> captureDevices = DefaultDevices(StreamDirection::Capture);
  std::vector<AudioDevice> playbackDevices = DefaultDevices(StreamDirection::Playback);

  // Faults to test: no device at all, or a format the card refuses, for either direction.
  StreamError captureFault = StreamError::None;
  StreamError playbackFault = StreamError::None;
  int blockFrames = 256;

 private:
  static QByteArray SignalBytes(const StreamFormat& format, std::uint64_t first, std::uint64_t count,
                                const Signal& signal);
  class Stream;
  friend class Stream;
  std::vector<Stream*> streams_;
  QByteArray played_;
  int open_ = 0;
  QString openedCapture_;
  QString openedPlayback_;
  QString captureTitle_;
  QString playbackTitle_;
};
