// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The WAV files of the tests: RIFF pieces built byte by byte, so that each test shows exactly the
// structure it checks; small PCM files whose data shows any shift; files written and read back.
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

inline bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

inline QByteArray ReadFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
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

}  // namespace fixture

struct WavFixture {
  int rate = 8000;
  int bits = 8;
  int channels = 1;
  int blockAlign() const { return bits / 8 * channels; }
};

// Data of `frames` frames in which every sample differs from its neighbours, so that any shift
// by a frame or a byte shows.
inline QByteArray FixtureData(const WavFixture& w, qint64 frames) {
  QByteArray data(frames * w.blockAlign(), Qt::Uninitialized);
  for (qint64 i = 0; i < data.size(); ++i) data[i] = static_cast<char>((i * 7 + i / 251) & 0xff);
  return data;
}

// A canonical RIFF WAVE file: "fmt " of 16 bytes, then "data" with a pad byte for odd sizes.
inline void WriteFixtureWav(const QString& path, const WavFixture& w, const QByteArray& data) {
  using namespace fixture;
  const QByteArray fmt = Le16(1) + Le16(w.channels) + Le32(w.rate) + Le32(w.rate * w.blockAlign()) +
                         Le16(w.blockAlign()) + Le16(w.bits);
  WriteFile(path, Chunk("RIFF", "WAVE" + Chunk("fmt ", fmt) + Chunk("data", data)));
}

// The bytes of the "data" chunk, or a null array when the file is not a well-formed WAV file
// (missing chunks, or chunks that run past the RIFF chunk or the file).
inline QByteArray ReadFixtureData(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray all = f.readAll();
  if (all.size() < 12 || !all.startsWith("RIFF") || all.mid(8, 4) != "WAVE") return {};
  // Bytes past the RIFF chunk are not part of the file's content (a tail cut rewrites the sizes
  // before it truncates); the RIFF chunk itself must lie within the file.
  const quint64 riffEnd = qFromLittleEndian<quint32>(all.constData() + 4) + quint64{8};
  if (riffEnd > static_cast<quint64>(all.size())) return {};
  quint64 at = 12;
  bool haveFmt = false;
  while (at + 8 <= riffEnd) {
    const QByteArray id = all.mid(at, 4);
    const quint32 size = qFromLittleEndian<quint32>(all.constData() + at + 4);
    if (at + 8 + size > riffEnd) return {};
    if (id == "fmt ") haveFmt = true;
    if (id == "data") return haveFmt ? all.mid(at + 8, size) : QByteArray();
    at += 8 + size + (size % 2);
  }
  return {};
}

// Points TMP (where the device keeps its takes) at a folder for the life of the object.
class ScopedTmpFolder {
 public:
  explicit ScopedTmpFolder(const QString& folder) : old_(qgetenv("TMP")), wasSet_(qEnvironmentVariableIsSet("TMP")) {
    qputenv("TMP", folder.toLocal8Bit());
  }
  ~ScopedTmpFolder() {
    if (wasSet_) qputenv("TMP", old_);
    else qunsetenv("TMP");
  }
  ScopedTmpFolder(const ScopedTmpFolder&) = delete;
  ScopedTmpFolder& operator=(const ScopedTmpFolder&) = delete;

 private:
  QByteArray old_;
  bool wasSet_;
};
