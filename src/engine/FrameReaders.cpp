// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/FrameReaders.h"

#include <sndfile.h>

#include <algorithm>

namespace {

class ContentReader final : public FrameReader {
 public:
  // The length is taken from content_, not from the parameter, which has been moved from by then;
  // this relies on content_ being declared before end_.
  ContentReader(Content content, qint64 start) : content_(std::move(content)), end_(content_.frames()), next_(start) {}
  bool read(char* dst, qint64 frames) override {
    // A read is all or nothing: with 10 frames left, asking for 11 fails and leaves the position
    // where it was.
    if (frames < 0 || next_ + frames > end_) return false;  // nothing there to read
    const bool ok = content_.forEachRun(next_, frames, [&](const SourceFile& src, qint64 at, qint64 bytes) {
      if (!PreadAll(src.fd.get(), dst, static_cast<size_t>(bytes), static_cast<off_t>(at))) return false;
      // One read may span several segments, so dst moves on to where the next run's bytes belong.
      dst += bytes;
      return true;
    });
    next_ += frames;
    return ok;
  }

 private:
  Content content_;
  qint64 end_;
  qint64 next_;
};

// Owns the handle it is given and closes it on destruction.
class DecodedReader final : public FrameReader {
 public:
  DecodedReader(SNDFILE* f, int channels) : file_(f), channels_(channels) {}
  ~DecodedReader() override { sf_close(file_); }
  bool read(char* dst, qint64 frames) override {
    // A file shorter than its header said plays out as silence rather than stopping with an error.
    const sf_count_t got = std::max<sf_count_t>(0, sf_readf_float(file_, reinterpret_cast<float*>(dst), frames));
    // dst must have room for frames * channels floats. With 2 channels, 100 frames asked for and
    // 60 decoded, floats 120 to 199 become zero.
    std::fill(reinterpret_cast<float*>(dst) + got * channels_, reinterpret_cast<float*>(dst) + frames * channels_, 0.0f);
    return true;
  }

 private:
  SNDFILE* file_;
  int channels_;
};

}  // namespace

std::unique_ptr<FrameReader> MakeContentReader(Content content, qint64 start) {
  return std::make_unique<ContentReader>(std::move(content), start);
}

std::unique_ptr<FrameReader> MakeDecodedReader(const QString& path, qint64 start) {
  SF_INFO info{};
  SNDFILE* f = sf_open(path.toLocal8Bit().constData(), SFM_READ, &info);
  if (!f) return nullptr;
  // sf_seek returns the new position or -1, so anything but start is a failure. No reader owns the
  // handle yet, so it has to be closed here.
  if (start > 0 && sf_seek(f, start, SEEK_SET) != start) {
    sf_close(f);
    return nullptr;
  }
  return std::make_unique<DecodedReader>(f, info.channels);
}

bool ProbeDecodable(const QString& path, DecodedInfo& out) {
  SF_INFO info{};
  SNDFILE* f = sf_open(path.toLocal8Bit().constData(), SFM_READ, &info);
  if (!f) return false;
  sf_close(f);
  // The file is already closed, but info was filled in by sf_open. On refusal out keeps its former
  // values.
  if (info.channels <= 0 || info.channels > 32 || info.samplerate <= 0 || info.frames < 0) return false;
  out = {info.samplerate, info.channels, info.frames};
  return true;
}
