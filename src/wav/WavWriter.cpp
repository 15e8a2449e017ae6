// SPDX-License-Identifier: GPL-3.0-or-later
#include "wav/WavWriter.h"

#include <algorithm>
#include <cstring>

#include "wav/LittleEndian.h"

namespace {
// With its 8-byte head the ds64 chunk takes 36 bytes, so what follows it starts at byte 12 + 36 =
// 48.
constexpr qint64 kDs64Chunk = 8 + kDs64Body;

// The shortest header that passes has 56 bytes: 12 up to the form type, 36 for the chunk and 8 for
// the data head. The length is tested first, so the reads at bytes 12 to 19 stay inside header.
bool HasDs64Room(const char* header, qint64 headerBytes) {
  if (headerBytes < 12 + kDs64Chunk + 8) return false;
  const char* first = header + 12;
  return (std::memcmp(first, "ds64", 4) == 0 || std::memcmp(first, "JUNK", 4) == 0) &&
         le::Read32(first + 4) >= kDs64Body;
}
}  // namespace

bool FmtIsFloat(const QByteArray& fmt) {
  if (fmt.size() < 16) return false;
  const quint16 tag = le::Read16(fmt.constData());
  if (tag == 3) return true;
  // KSDATAFORMAT_SUBTYPE_IEEE_FLOAT: 00000003-0000-0010-8000-00AA00389B71.
  static const QByteArray kFloatGuid = QByteArray::fromHex("0300000000001000800000aa00389b71");
  // In the extensible layout the sub-format GUID fills bytes 24 to 39, hence the minimum of 40.
  return tag == 0xFFFE && fmt.size() >= 40 && fmt.mid(24, 16) == kFloatGuid;
}

namespace {
// The "fact" chunks among the chunks of header from its first subchunk to its data chunk's head
// take the frame count, in 32 bits.
void SetFactFrames(char* header, qint64 headerBytes, qint64 frames) {
  const qint64 dataHead = headerBytes - 8;
  for (qint64 at = 12; at + 8 <= dataHead;) {
    const quint32 size = le::Read32(header + at + 4);
    // The count is written only when its four bytes end before the data chunk's head, whatever
    // size the chunk declares.
    if (std::memcmp(header + at, "fact", 4) == 0 && size >= 4 && at + 12 <= dataHead)
      le::Write32(header + at + 8, static_cast<quint32>(std::clamp<qint64>(frames, 0, kRiffMax)));
    // The sum is made in 64 bits, so a huge size ends the loop instead of wrapping round to an
    // earlier chunk.
    at += 8 + qint64{size} + (size & 1);
  }
}
}  // namespace

bool SetWavSizes(char* header, qint64 headerBytes, qint64 riffBytes, qint64 dataBytes, qint64 frames) {
  const bool rf64 = riffBytes > kRiffMax;
  const bool room = HasDs64Room(header, headerBytes);
  // This comes before the first write, which is what leaves the header unchanged on false.
  if (rf64 && !room) return false;
  SetFactFrames(header, headerBytes, frames);
  if (room) {
    std::memcpy(header, rf64 ? "RF64" : "RIFF", 4);
    // Only the id is swapped. The chunk's own size field stays, so a "JUNK" body of 100 bytes
    // becomes a ds64 body of 100 and the chunks behind it keep their offsets.
    std::memcpy(header + 12, rf64 ? "ds64" : "JUNK", 4);
    char* body = header + 20;
    if (rf64) {
      le::Write64(body, static_cast<quint64>(riffBytes));
      le::Write64(body + 8, static_cast<quint64>(dataBytes));
      le::Write64(body + 16, static_cast<quint64>(frames));
      le::Write32(body + 24, 0);  // no table: no other chunk needs 64 bits
    } else {
      // Clears the 64-bit sizes that an earlier RF64 form may have left in the body.
      std::memset(body, 0, kDs64Body);
    }
  }
  le::Write32(header + 4, static_cast<quint32>(rf64 ? kRiffMax : riffBytes));
  // In RF64 form this field holds 0xFFFFFFFF even when dataBytes alone would fit in 32 bits; the
  // real size is then in the ds64 body.
  le::Write32(header + headerBytes - 4, static_cast<quint32>(rf64 ? kRiffMax : dataBytes));
  return true;
}

void PutChunkHead(char* p, const char (&id)[5], quint32 size) {
  std::memcpy(p, id, 4);
  le::Write32(p + 4, size);
}

QByteArray WavFormHead(qint64 riffBytes, qint64 dataBytes, qint64 frames) {
  const bool rf64 = riffBytes > kRiffMax;
  QByteArray h(static_cast<qsizetype>(rf64 ? 12 + kDs64Chunk : 12), 0);
  char* p = h.data();
  std::memcpy(p, rf64 ? "RF64" : "RIFF", 4);
  le::Write32(p + 4, static_cast<quint32>(rf64 ? kRiffMax : riffBytes));
  std::memcpy(p + 8, "WAVE", 4);
  if (rf64) {
    PutChunkHead(p + 12, "ds64", kDs64Body);
    // Adds the 36 bytes this head brings in: riffBytes of 4294967296 is stored as 4294967332.
    // SetWavSizes adds nothing, because the chunk is already part of its header. The table length
    // at byte 44 stays 0 from the array's fill.
    le::Write64(p + 20, static_cast<quint64>(riffBytes + kDs64Chunk));
    le::Write64(p + 28, static_cast<quint64>(dataBytes));
    le::Write64(p + 36, static_cast<quint64>(frames));
  }
  return h;
}

namespace {
// The header of a file holding "fmt " and "data", with junkBytes of a "JUNK" chunk's body first,
// and for float samples a "fact" chunk between them.
QByteArray HeaderWith(const QByteArray& fmt, qint64 junkBytes, qint64 dataBytes) {
  const qint64 fmtPadded = fmt.size() + (fmt.size() & 1);
  const qint64 junk = junkBytes > 0 ? 8 + junkBytes : 0;
  const qint64 fact = FmtIsFloat(fmt) ? 12 : 0;
  QByteArray h(static_cast<qsizetype>(12 + junk + 8 + fmtPadded + fact + 8), 0);
  char* p = h.data();
  std::memcpy(p, "RIFF", 4);
  std::memcpy(p + 8, "WAVE", 4);
  if (junk) PutChunkHead(p + 12, "JUNK", static_cast<quint32>(junkBytes));
  char* f = p + 12 + junk;
  PutChunkHead(f, "fmt ", static_cast<quint32>(fmt.size()));
  std::memcpy(f + 8, fmt.constData(), static_cast<size_t>(fmt.size()));
  if (fact) {
    const int blockAlign = fmt.size() >= 14 ? le::Read16(fmt.constData() + 12) : 0;
    PutChunkHead(f + 8 + fmtPadded, "fact", 4);
    // 8000 data bytes at a block align of 8 give 1000 frames; a block align of 0 gives 0 rather
    // than a division by zero.
    le::Write32(f + 8 + fmtPadded + 8, static_cast<quint32>(blockAlign > 0 ? std::min(kRiffMax, dataBytes / blockAlign) : 0));
  }
  std::memcpy(f + 8 + fmtPadded + fact, "data", 4);
  // The RIFF size counts the pad byte of odd data, the data size does not: a 44-byte header with
  // 1001 data bytes gets 44 - 8 + 1001 + 1 = 1038 here and 1001 below.
  le::Write32(p + 4, static_cast<quint32>(std::min(kRiffMax, h.size() - 8 + dataBytes + (dataBytes & 1))));
  le::Write32(p + h.size() - 4, static_cast<quint32>(std::min(kRiffMax, dataBytes)));
  return h;
}
}  // namespace

QByteArray SimpleWavHeader(const QByteArray& fmt, qint64 dataBytes) { return HeaderWith(fmt, 0, dataBytes); }

QByteArray GrowableWavHeader(const QByteArray& fmt) { return HeaderWith(fmt, kDs64Body, 0); }
