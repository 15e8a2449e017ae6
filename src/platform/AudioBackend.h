#pragma once
// Input and output streams on the default sound devices, in the format of the open file.
// Two implementations: PortAudio (CreatePortAudioBackend) and a virtual one for tests
// (VirtualAudioBackend.h).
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

enum class SampleType { U8, S16, S24, S32, F32 };  // S24 is packed, three bytes a sample

struct StreamFormat {
  int rate = 44100;
  int channels = 2;
  SampleType sample = SampleType::S16;
  int bytesPerSample() const {
    switch (sample) {
      case SampleType::U8: return 1;
      case SampleType::S16: return 2;
      case SampleType::S24: return 3;
      default: return 4;
    }
  }
  int bytesPerFrame() const { return bytesPerSample() * channels; }
};

enum class StreamDirection { Capture, Playback };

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
};

// Why openStream failed.
enum class StreamError { None, NoDevice, FormatRefused, Failed };

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Opens a stream on the default device of that direction, not yet started. Fails at once (never
  // waits for a device) with a null result and the reason in error.
  virtual std::unique_ptr<AudioStream> openStream(StreamDirection direction, const StreamFormat& format,
                                                  StreamClient& client, StreamError& error) = 0;
  // The audio library and its version, for the program's information texts.
  virtual QString versionText() const = 0;
};

std::unique_ptr<AudioBackend> CreatePortAudioBackend();
