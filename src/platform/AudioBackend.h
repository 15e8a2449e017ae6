#pragma once
// Input and output streams on the default sound devices. Being designed with the sound device;
// see the comments there. A PortAudio implementation and a virtual one for tests.
#include <memory>

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
};

std::unique_ptr<AudioBackend> CreatePortAudioBackend();
