#include "engine/WavLayout.h"

#include <cstring>

#include "engine/MciErrors.h"
#include "engine/PosixFile.h"

namespace {
// The walk over the chunk heads stays short whatever the file holds. Heads are read a block at a
// time, so the heads of small chunks that follow one another come with one read; only heads that
// lie apart cost a read (a seek on a disk) of their own, and those reads are what is bounded most
// tightly. The heads in all are bounded too, for memory.
constexpr int kMaxHeadReads = 4096;
constexpr size_t kMaxChunks = 1 << 20;
constexpr qint64 kHeadBlock = 4096;
constexpr qint64 kMaxFmtBytes = 1 << 16;

quint32 Le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (quint32(p[3]) << 24); }
quint16 Le16(const unsigned char* p) { return static_cast<quint16>(p[0] | (p[1] << 8)); }

bool ParseFmt(WavLayout& w) {
  if (w.fmt.size() < 16) return false;
  const auto* p = reinterpret_cast<const unsigned char*>(w.fmt.constData());
  w.formatTag = Le16(p);
  w.channels = Le16(p + 2);
  w.rate = static_cast<int>(std::min<quint32>(Le32(p + 4), 0x7FFFFFFF));
  w.blockAlign = Le16(p + 12);
  w.bitsPerSample = Le16(p + 14);
  if (w.formatTag == 0xFFFE && w.fmt.size() >= 40) w.formatTag = Le16(p + 24);  // sub-format GUID's first word
  return w.channels > 0 && w.rate > 0 && w.blockAlign > 0;
}
}  // namespace

bool WavLayout::isIntegerPcm() const {
  if (formatTag != 1 || channels <= 0 || blockAlign % channels != 0) return false;
  const int container = blockAlign / channels;
  return container >= 1 && container <= 4 && bitsPerSample > 0 && bitsPerSample <= container * 8 &&
         channels <= 32 && rate <= 1000000;
}

int ReadWavLayout(int fd, qint64 size, WavLayout& out) {
  out = WavLayout{};
  unsigned char head[12];
  if (size < 12 || !PreadAll(fd, head, 12, 0)) return mci::kInvalidFile;
  if (std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) return mci::kInvalidFile;
  // No chunk starts past the RIFF chunk's end: what lies there is not part of the file (a cut in
  // place that was interrupted leaves old samples behind the data). A RIFF size too small to
  // hold anything, as streaming writers leave it, is not believed.
  qint64 riffEnd = 8 + static_cast<qint64>(Le32(head + 4));
  if (riffEnd < 12 + 8 + 16 + 8) riffEnd = size;
  bool haveFmt = false, haveData = false;
  qint64 at = 12;
  unsigned char block[kHeadBlock];
  qint64 blockAt = 0, blockBytes = 0;
  int reads = 0;
  while (at + 8 <= size && at < riffEnd) {
    // A walk cut short could miss chunks that a save must keep: such a file is not taken apart.
    if (out.chunks.size() == kMaxChunks) return mci::kInvalidFile;
    if (at < blockAt || at + 8 > blockAt + blockBytes) {
      if (++reads > kMaxHeadReads) return mci::kInvalidFile;
      blockBytes = std::min(kHeadBlock, size - at);
      if (!PreadAll(fd, block, static_cast<size_t>(blockBytes), at)) return mci::kInvalidFile;
      blockAt = at;
    }
    const unsigned char* ch = block + (at - blockAt);
    WavChunk c;
    std::memcpy(c.id, ch, 4);
    c.offset = at;
    const qint64 declared = Le32(ch + 4);
    c.size = std::min(declared, size - at - 8);
    c.whole = c.size == declared;
    out.chunks.push_back(c);
    if (std::memcmp(c.id, "fmt ", 4) == 0 && !haveFmt) {
      if (c.size > kMaxFmtBytes) return mci::kInvalidFile;
      out.fmt.resize(static_cast<qsizetype>(c.size));
      if (!PreadAll(fd, out.fmt.data(), static_cast<size_t>(c.size), at + 8) || !ParseFmt(out)) return mci::kInvalidFile;
      haveFmt = true;
    } else if (std::memcmp(c.id, "data", 4) == 0 && !haveData) {
      haveData = true;
      out.dataOffset = at + 8;
      out.dataBytes = c.size;
      out.dataSizeExact = c.whole;
    }
    at += 8 + declared + (declared & 1);
  }
  if (!haveFmt || !haveData) return mci::kInvalidFile;
  out.dataBytes -= out.dataBytes % out.blockAlign;
  out.dataIsLast = out.chunks.back().offset + 8 == out.dataOffset;
  return mci::kNoError;
}

void PutLe32(char* p, quint32 v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

QByteArray SimpleWavHeader(const QByteArray& fmt, qint64 dataBytes) {
  const qint64 fmtPadded = fmt.size() + (fmt.size() & 1);
  QByteArray h(static_cast<qsizetype>(12 + 8 + fmtPadded + 8), 0);
  char* p = h.data();
  std::memcpy(p, "RIFF", 4);
  PutLe32(p + 4, static_cast<quint32>(std::min(kRiffMax, h.size() - 8 + dataBytes + (dataBytes & 1))));
  std::memcpy(p + 8, "WAVEfmt ", 8);
  PutLe32(p + 16, static_cast<quint32>(fmt.size()));
  std::memcpy(p + 20, fmt.constData(), static_cast<size_t>(fmt.size()));
  std::memcpy(p + 20 + fmtPadded, "data", 4);
  PutLe32(p + 24 + fmtPadded, static_cast<quint32>(std::min(kRiffMax, dataBytes)));
  return h;
}
