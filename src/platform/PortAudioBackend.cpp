// SPDX-License-Identifier: GPL-3.0-or-later
// AudioBackend on PortAudio's devices, the default ones unless a stream names another. PortAudio is initialised on the first stream, not
// at start-up: its device scan takes up to a few hundred milliseconds. Meanwhile ALSA and JACK
// report every device they probe and cannot open; those reports go to handlers of their own that
// drop them, so that they stay out of the user's terminal while standard error stays the
// program's for everything else.
#include <alsa/asoundlib.h>
#include <jack/jack.h>
#include <portaudio.h>

#include <atomic>
#include <mutex>

#include "platform/AudioBackend.h"
#include "platform/StreamGap.h"

namespace {

void DropAlsaReport(const char*, int, const char*, int, const char*, ...) {}
void DropJackReport(const char*) {}

// Set for the whole process and left so: PortAudio probes again at every stream it opens.
void SilenceProbeReports() {
  snd_lib_error_set_handler(&DropAlsaReport);
  jack_set_error_function(&DropJackReport);
  jack_set_info_function(&DropJackReport);
}

bool HasChannels(const PaDeviceInfo& info, StreamDirection direction) {
  return (direction == StreamDirection::Capture ? info.maxInputChannels : info.maxOutputChannels) > 0;
}

PaDeviceIndex DefaultDevice(StreamDirection direction) {
  return direction == StreamDirection::Capture ? Pa_GetDefaultInputDevice() : Pa_GetDefaultOutputDevice();
}

// The device of that name and direction; where host APIs share a name, the default host API's.
PaDeviceIndex FindDevice(const QString& name, StreamDirection direction) {
  if (name.isEmpty()) return DefaultDevice(direction);
  PaDeviceIndex found = paNoDevice;
  for (PaDeviceIndex i = 0; i < Pa_GetDeviceCount(); ++i) {
    const PaDeviceInfo* info = Pa_GetDeviceInfo(i);
    if (!info || !HasChannels(*info, direction) || QString::fromUtf8(info->name) != name) continue;
    if (info->hostApi == Pa_GetDefaultHostApi()) return i;
    if (found == paNoDevice) found = i;
  }
  return found;
}

PaSampleFormat ToPa(SampleType t) {
  switch (t) {
    case SampleType::U8: return paUInt8;
    case SampleType::S16: return paInt16;
    case SampleType::S24: return paInt24;
    case SampleType::S32: return paInt32;
    case SampleType::F32: return paFloat32;
  }
  return paInt16;
}

class PaStreamImpl final : public AudioStream {
 public:
  PaStreamImpl(StreamClient& client, StreamDirection direction) : client_(client), direction_(direction) {}
  ~PaStreamImpl() override {
    if (stream_) {
      Pa_AbortStream(stream_);
      Pa_CloseStream(stream_);
    }
  }

  StreamError open(const StreamFormat& format) {
    const bool capture = direction_ == StreamDirection::Capture;
    const PaDeviceIndex device = FindDevice(format.device, direction_);
    if (device == paNoDevice) return StreamError::NoDevice;
    const PaDeviceInfo* info = Pa_GetDeviceInfo(device);
    if (!info) return StreamError::NoDevice;
    PaStreamParameters p{};
    p.device = device;
    p.channelCount = format.channels;
    p.sampleFormat = ToPa(format.sample);
    p.suggestedLatency = capture ? info->defaultHighInputLatency : info->defaultHighOutputLatency;
    const PaStreamParameters* in = capture ? &p : nullptr;
    const PaStreamParameters* out = capture ? nullptr : &p;
    rate_ = format.rate;
    if (Pa_IsFormatSupported(in, out, format.rate) != paFormatIsSupported) return StreamError::FormatRefused;
    const PaError e =
        Pa_OpenStream(&stream_, in, out, format.rate, paFramesPerBufferUnspecified, paNoFlag, &Callback, this);
    if (e != paNoError) {
      stream_ = nullptr;
      return e == paInvalidSampleRate || e == paSampleFormatNotSupported || e == paInvalidChannelCount
                 ? StreamError::FormatRefused
                 : StreamError::Failed;
    }
    return StreamError::None;
  }

  bool start() override { return Pa_StartStream(stream_) == paNoError; }
  // Playback stops at once rather than playing out what the device still holds; capture stops
  // after the callback has delivered what was already captured.
  void stop() override {
    if (Pa_IsStreamStopped(stream_) != 0) return;
    if (direction_ == StreamDirection::Playback) Pa_AbortStream(stream_);
    else Pa_StopStream(stream_);
  }
  bool isActive() const override { return Pa_IsStreamActive(stream_) == 1; }
  std::uint64_t lostFrames() const override { return lost_.load(std::memory_order_relaxed); }

 private:
  static int Callback(const void* input, void* output, unsigned long frames, const PaStreamCallbackTimeInfo* times,
                      PaStreamCallbackFlags flags, void* self) {
    auto* s = static_cast<PaStreamImpl*>(self);
    // The flag covers a gap of unknown length before this block: the stream clock measures it.
    const double time = !times ? 0.0
                        : s->direction_ == StreamDirection::Capture ? times->inputBufferAdcTime
                                                                    : times->outputBufferDacTime;
    if (flags & (paInputOverflow | paOutputUnderflow))
      s->lost_.fetch_add(FramesMissedBetween(s->lastTime_, s->lastFrames_, time, s->rate_), std::memory_order_relaxed);
    s->lastTime_ = time;
    s->lastFrames_ = frames;
    return s->client_.process(input, output, frames) == StreamClient::Complete ? paComplete : paContinue;
  }

  StreamClient& client_;
  StreamDirection direction_;
  PaStream* stream_ = nullptr;
  std::atomic<std::uint64_t> lost_{0};
  int rate_ = 0;
  double lastTime_ = 0.0;  // the audio thread's own: the previous block's stream time and length
  unsigned long lastFrames_ = 0;
};

class PortAudioBackend final : public AudioBackend {
 public:
  ~PortAudioBackend() override {
    if (initialised_) Pa_Terminate();
  }

  std::unique_ptr<AudioStream> openStream(StreamDirection direction, const StreamFormat& format,
                                          StreamClient& client, StreamError& error) override {
    if (!initialise()) {
      error = StreamError::NoDevice;
      return nullptr;
    }
    auto stream = std::make_unique<PaStreamImpl>(client, direction);
    error = stream->open(format);
    if (error != StreamError::None) return nullptr;
    return stream;
  }

  std::vector<AudioDevice> devices(StreamDirection direction) override {
    std::vector<AudioDevice> list;
    if (!initialise()) return list;
    const PaDeviceIndex defaultDevice = DefaultDevice(direction);
    for (PaDeviceIndex i = 0; i < Pa_GetDeviceCount(); ++i) {
      const PaDeviceInfo* info = Pa_GetDeviceInfo(i);
      if (!info || !HasChannels(*info, direction)) continue;
      const PaHostApiInfo* host = Pa_GetHostApiInfo(info->hostApi);
      AudioDevice d;
      d.name = QString::fromUtf8(info->name);
      d.description = d.name;  // PortAudio has no other
      d.hostApi = host ? QString::fromUtf8(host->name) : QString();
      d.channels = direction == StreamDirection::Capture ? info->maxInputChannels : info->maxOutputChannels;
      d.defaultRate = static_cast<int>(info->defaultSampleRate);
      d.isDefault = i == defaultDevice;
      list.push_back(d);
    }
    return list;
  }

  AudioLibrary library() const override {
    const PaVersionInfo* info = Pa_GetVersionInfo();
    return {QStringLiteral("PortAudio"), info->versionMajor, info->versionMinor};
  }

 private:
  bool initialise() {
    std::call_once(once_, [this] {
      SilenceProbeReports();
      initialised_ = Pa_Initialize() == paNoError;
    });
    return initialised_;
  }

  std::once_flag once_;
  bool initialised_ = false;
};

}  // namespace

std::unique_ptr<AudioBackend> CreatePortAudioBackend() { return std::make_unique<PortAudioBackend>(); }
