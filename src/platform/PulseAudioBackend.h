// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// AudioBackend on a PulseAudio sound server (or PipeWire's PulseAudio server), through libpulse's
// asynchronous API on a threaded main loop: its sources and sinks by name, the server's defaults
// where a stream names none. Nothing is connected until the first call that needs the server;
// after the server went away, the next call connects again.
//
// The loop's thread runs the stream callbacks, which only move samples between the server's
// buffers and the StreamClient, as PortAudio's callback does. Every other call takes the loop's
// lock, so that no callback runs meanwhile, and waits at most a few seconds for the server.
#include "platform/AudioBackend.h"

struct pa_threaded_mainloop;
struct pa_context;

class PulseAudioBackend final : public AudioBackend {
 public:
  PulseAudioBackend();
  ~PulseAudioBackend() override;  // after every stream it opened has been destroyed

  // Connects unless connected. False when no server answers.
  bool connect();

  std::unique_ptr<AudioStream> openStream(StreamDirection direction, const StreamFormat& format,
                                          StreamClient& client, StreamError& error) override;
  std::vector<AudioDevice> devices(StreamDirection direction) override;
  AudioLibrary library() const override;

 private:
  pa_threaded_mainloop* loop_ = nullptr;
  pa_context* context_ = nullptr;
};
