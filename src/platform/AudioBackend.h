// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Input and output streams on the sound devices, in the format of the open file: on the default
// device of each direction unless a stream names another. Three implementations: the sound
// server's (PulseAudioBackend.h), PortAudio (CreatePortAudioBackend) and a virtual one for tests
// (VirtualAudioBackend.h); MakeAudioBackend picks between the first two on first use.
//
// Threads:
// - openStream, start, stop and the destructor of a stream run on the thread that owns the
//   stream (the user-interface thread of the device). stop() returns once the callback will not
//   be called again. A stream is never started, stopped or reopened from inside its callback.
// - StreamClient::process runs on the audio thread. It must not lock, allocate, do file I/O or
//   call Qt: it only moves samples between the buffers and lock-free rings, and updates atomics.
//   Returning Complete ends the stream: isActive() turns false once the device has played out
//   what it was given, and the owner then stops it from its own thread.
#include <QString>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

enum class SampleType { U8, S16, S24, S32, F32 };  // S24 is packed, three bytes a sample

struct StreamFormat {
  // Written as {rate, channels, sample}, the device left to the default.
  StreamFormat(int rate = 44100, int channels = 2, SampleType sample = SampleType::S16, QString device = {})
      : rate(rate), channels(channels), sample(sample), device(std::move(device)) {}
  int rate;
  int channels;
  SampleType sample;
  int bytesPerSample() const {
    switch (sample) {
      case SampleType::U8: return 1;
      case SampleType::S16: return 2;
      case SampleType::S24: return 3;
      default: return 4;
    }
  }
  int bytesPerFrame() const { return bytesPerSample() * channels; }
  QString device;  // AudioDevice::name of the device to open; empty for the default one
  QString title;   // what the stream is called where the desktop lists it: the file's name
};

enum class StreamDirection { Capture, Playback };

// One device of one direction, as a backend lists it.
struct AudioDevice {
  QString name;         // the backend's own name, unique in its direction: what a stream asks for
  QString description;  // what the user is shown ("Built-in Audio Analog Stereo")
  QString hostApi;      // the sound system behind it ("PulseAudio", "ALSA", ...)
  int channels = 0;
  int defaultRate = 0;
  bool isDefault = false;
  // A capture device that hears what an output plays rather than a microphone or a line in; an
  // input list excludes these unless the user asks for them.
  bool isMonitor = false;
};

class StreamClient {
 public:
  enum Result { Continue, Complete };
  virtual ~StreamClient() = default;
  // Capture: input holds frames interleaved frames, output is null.
  // Playback: output must be filled with frames interleaved frames, input is null.
  virtual Result process(const void* input, void* output, unsigned long frames) = 0;
};

class AudioStream {
 public:
  virtual ~AudioStream() = default;  // stops the stream if it still runs
  virtual bool start() = 0;
  virtual void stop() = 0;
  // False once the callback returned Complete and the device has finished, or after stop().
  virtual bool isActive() const = 0;
  // Frames the device dropped (capture overruns) or lacked (playback underruns); any thread.
  virtual std::uint64_t lostFrames() const = 0;
  // True once the device went away under the running stream (a sound server that ended, an
  // unplugged card): the stream is then no longer active, without its callback having completed.
  virtual bool failed() const { return false; }
};

// Why openStream failed.
enum class StreamError { None, NoDevice, FormatRefused, Failed };

// The library the sound goes through, for the program's information texts.
struct AudioLibrary {
  QString name;
  int major = 0;
  int minor = 0;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Opens a stream on format.device, or on the default device of that direction when it is empty,
  // not yet started. Fails at once (never waits for a device) with a null result and the reason in
  // error: NoDevice also when the named device is not there.
  virtual std::unique_ptr<AudioStream> openStream(StreamDirection direction, const StreamFormat& format,
                                                  StreamClient& client, StreamError& error) = 0;
  // The devices of that direction, the default one marked, monitors included and marked. Empty
  // when there is no sound system to ask. May take as long as opening the first stream does.
  virtual std::vector<AudioDevice> devices(StreamDirection direction) = 0;
  // The audio library the sound goes through, and its version.
  virtual AudioLibrary library() const = 0;
};

std::unique_ptr<AudioBackend> CreatePortAudioBackend();
// The program's backend: the sound server's where one answers, PortAudio otherwise. Nothing is
// connected or initialised until the first call that needs the sound system.
std::unique_ptr<AudioBackend> MakeAudioBackend();
