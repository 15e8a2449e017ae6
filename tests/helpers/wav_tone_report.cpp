// SPDX-License-Identifier: GPL-3.0-or-later
// Reads a PCM or 32-bit float WAV file (plain or WAVE_FORMAT_EXTENSIBLE) and prints what the
// end-to-end tests check, one "key=value" a line: rate, bits, channels, frames (data bytes / block
// size) and tone, the frequency in Hz of the first channel measured from its zero crossings over
// the whole file, with rms, its level as a fraction of full scale; then tag, the header's format
// tag (65534 for extensible), and coding, pcm or float. Exit status 1 when the file is neither.
#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

uint32_t U32(const char* p) {
  return uint8_t(p[0]) | uint32_t(uint8_t(p[1])) << 8 | uint32_t(uint8_t(p[2])) << 16 | uint32_t(uint8_t(p[3])) << 24;
}
uint16_t U16(const char* p) { return uint16_t(uint8_t(p[0]) | uint8_t(p[1]) << 8); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: wav_tone_report file.wav\n");
    return 2;
  }
  QFile file(QString::fromLocal8Bit(argv[1]));
  if (!file.open(QIODevice::ReadOnly)) return 1;
  const QByteArray bytes = file.readAll();
  const char* b = bytes.constData();
  if (bytes.size() < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) return 1;

  uint16_t tag = 0, coding = 0, channels = 0, bits = 0, align = 0;
  uint32_t rate = 0;
  const char* data = nullptr;
  uint32_t dataSize = 0;
  for (qsizetype at = 12; at + 8 <= bytes.size();) {
    const uint32_t size = U32(b + at + 4);
    const char* body = b + at + 8;
    if (std::memcmp(b + at, "fmt ", 4) == 0 && size >= 16) {
      tag = coding = U16(body);
      if (tag == 0xFFFE && size >= 40) coding = U16(body + 24);  // the sub-format GUID's first word
      channels = U16(body + 2);
      rate = U32(body + 4);
      align = U16(body + 12);
      bits = U16(body + 14);
    } else if (std::memcmp(b + at, "data", 4) == 0) {
      data = body;
      dataSize = static_cast<uint32_t>(std::min<qsizetype>(size, bytes.size() - (at + 8)));
      break;
    }
    at += 8 + size + (size & 1);
  }
  const bool pcm = coding == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  const bool ieeeFloat = coding == 3 && bits == 32;
  if ((!pcm && !ieeeFloat) || !data || align == 0) return 1;

  const uint32_t frames = dataSize / align;
  std::vector<double> x(frames);
  for (uint32_t i = 0; i < frames; ++i) {
    const char* s = data + size_t(i) * align;
    if (ieeeFloat) {
      float f;
      const uint32_t v = U32(s);
      std::memcpy(&f, &v, 4);
      x[i] = f;
    } else if (bits == 8) {
      x[i] = (uint8_t(s[0]) - 128) / 128.0;
    } else {
      // Little-endian, the top byte signed: placed in the top bits of 32.
      uint32_t v = 0;
      for (int k = 0; k < bits / 8; ++k) v |= uint32_t(uint8_t(s[k])) << (8 * (k + 4 - bits / 8));
      x[i] = int32_t(v) / 2147483648.0;
    }
  }
  double mean = 0;
  for (double v : x) mean += v;
  mean = frames ? mean / frames : 0;
  double power = 0;
  for (double& v : x) {
    v -= mean;
    power += v * v;
  }
  const double rms = frames ? std::sqrt(power / frames) : 0;

  // Rising zero crossings with a little hysteresis, so that quantisation noise does not count.
  const double band = rms * 0.2;
  int crossings = 0;
  long first = -1, last = -1;
  bool below = false;
  for (uint32_t i = 0; i < frames; ++i) {
    if (x[i] < -band) below = true;
    if (below && x[i] > band) {
      below = false;
      if (first < 0) first = i;
      last = i;
      ++crossings;
    }
  }
  const double tone = crossings > 1 ? (crossings - 1) * double(rate) / double(last - first) : 0;

  std::printf("rate=%u\nbits=%u\nchannels=%u\nframes=%u\ntone=%.1f\nrms=%.3f\ntag=%u\ncoding=%s\n", rate, bits, channels,
              frames, tone, rms, tag, ieeeFloat ? "float" : "pcm");
  return 0;
}
