#include "wav/WavWriter.h"

#include <algorithm>
#include <cstring>

#include "wav/LittleEndian.h"

void SetWavSizes(char* header, qint64 headerBytes, qint64 riffBytes, qint64 dataBytes) {
  le::Write32(header + 4, static_cast<quint32>(std::min(kRiffMax, riffBytes)));
  le::Write32(header + headerBytes - 4, static_cast<quint32>(std::min(kRiffMax, dataBytes)));
}

void PutChunkHead(char* p, const char (&id)[5], quint32 size) {
  std::memcpy(p, id, 4);
  le::Write32(p + 4, size);
}

QByteArray SimpleWavHeader(const QByteArray& fmt, qint64 dataBytes) {
  const qint64 fmtPadded = fmt.size() + (fmt.size() & 1);
  QByteArray h(static_cast<qsizetype>(12 + 8 + fmtPadded + 8), 0);
  char* p = h.data();
  std::memcpy(p, "RIFF", 4);
  std::memcpy(p + 8, "WAVE", 4);
  PutChunkHead(p + 12, "fmt ", static_cast<quint32>(fmt.size()));
  std::memcpy(p + 20, fmt.constData(), static_cast<size_t>(fmt.size()));
  std::memcpy(p + 20 + fmtPadded, "data", 4);
  SetWavSizes(p, h.size(), h.size() - 8 + dataBytes + (dataBytes & 1), dataBytes);
  return h;
}
