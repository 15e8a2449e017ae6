#pragma once
// Small PCM WAV files made in the test, and their data read back, to compare cuts sample by sample.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>
#include <cstdint>

#include "support/WavBytes.h"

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
  using namespace wavbytes;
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
