#include "platform/AudioBackend.h"

std::unique_ptr<AudioBackend> CreatePortAudioBackend() { return std::make_unique<AudioBackend>(); }
