#pragma once
// Small RIFF files built byte by byte, so that each test shows exactly the structure it checks.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>
#include <cstdint>
#include <optional>

namespace fixture {

inline QByteArray Le32(uint32_t v) {
  char b[4];
  qToLittleEndian(v, b);
  return QByteArray(b, 4);
}
inline QByteArray Le16(uint16_t v) {
  char b[2];
  qToLittleEndian(v, b);
  return QByteArray(b, 2);
}

// A chunk: id, size (the body's length unless declared otherwise), body, and a pad byte after an
// odd-sized body.
inline QByteArray Chunk(const char* id, const QByteArray& body, std::optional<uint32_t> declared = {}) {
  QByteArray c = QByteArray(id, 4) + Le32(declared.value_or(static_cast<uint32_t>(body.size()))) + body;
  if (body.size() % 2) c += '\0';
  return c;
}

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

inline bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

inline QByteArray ReadFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace fixture
