// SPDX-License-Identifier: GPL-3.0-or-later
// MakeAudioBackend: the sound server's backend where a server answers, PortAudio's otherwise. The
// choice is made on the first call that needs the sound system, so that neither connecting to the
// server nor PortAudio's device scan happens before the window shows, and it holds for the run.
#include <memory>

#include "platform/AudioBackend.h"
#include "platform/PulseAudioBackend.h"

namespace {

class ChosenAudioBackend final : public AudioBackend {
 public:
  std::unique_ptr<AudioStream> openStream(StreamDirection direction, const StreamFormat& format,
                                          StreamClient& client, StreamError& error) override {
    return chosen().openStream(direction, format, client, error);
  }
  std::vector<AudioDevice> devices(StreamDirection direction) override { return chosen().devices(direction); }
  AudioLibrary library() const override { return chosen().library(); }

 private:
  AudioBackend& chosen() const {
    if (!chosen_) {
      auto server = std::make_unique<PulseAudioBackend>();
      if (server->connect()) chosen_ = std::move(server);
      else chosen_ = CreatePortAudioBackend();
    }
    return *chosen_;
  }

  mutable std::unique_ptr<AudioBackend> chosen_;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeAudioBackend() { return std::make_unique<ChosenAudioBackend>(); }
