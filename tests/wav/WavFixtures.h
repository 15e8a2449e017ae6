#pragma once
// Small RIFF files built byte by byte, so that each test shows exactly the structure it checks.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>
#include <cstdint>
#include <optional>

#include "support/WavBytes.h"

namespace fixture {

using wavbytes::Chunk;
using wavbytes::Le16;
using wavbytes::Le32;

inline QByteArray Riff(const QByteArray& subchunks, const char* form = "WAVE", std::optional<uint32_t> declared = {}) {
  return Chunk("RIFF", QByteArray(form, 4) + subchunks, declared);
}

// The 16 bytes of a format header.
inline QByteArray FmtBody(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
  const uint16_t align = static_cast<uint16_t>(channels * bits / 8);
  return Le16(tag) + Le16(channels) + Le32(rate) + Le32(rate * align) + Le16(align) + Le16(bits);
}

// A whole WAV file: "fmt " with the header, then "data" with dataBytes zero bytes.
inline QByteArray Wav(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, int dataBytes = 0) {
  return Riff(Chunk("fmt ", FmtBody(tag, channels, rate, bits)) + Chunk("data", QByteArray(dataBytes, '\0')));
}

using wavbytes::ReadFile;
using wavbytes::WriteFile;

}  // namespace fixture
