// SPDX-License-Identifier: GPL-3.0-or-later
#include "wav/RiffReader.h"

#include <QFile>
#include <QIODevice>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/PosixFile.h"
#include "wav/LittleEndian.h"

namespace {

using le::Read16;
using le::Read32;

// Identifiers compare byte for byte, letter case included.
bool IsId(const char* p, const char (&id)[5]) { return std::memcmp(p, id, 4) == 0; }

// Reads up to n bytes at pos, never past the end of the device: the count, 0 at the end, or -1 on
// a read error.
class Reader {
 public:
  explicit Reader(QIODevice& in) : in_(in), end_(in.size()) {}
  qint64 end() const { return end_; }
  qint64 readAt(qint64 pos, char* buffer, qint64 n) {
    if (pos >= end_) return 0;
    if (!in_.seek(pos)) return -1;
    return in_.read(buffer, std::min(n, end_ - pos));
  }

 private:
  QIODevice& in_;
  const qint64 end_;
};

struct ChunkHead {
  char id[4];
  uint32_t size;
};
enum class HeadRead { Ok, Missing, Error };

// A chunk head at pos within a parent ending at parentEnd: the head must start inside the
// parent and lie whole within the file.
HeadRead ReadHead(Reader& r, qint64 pos, qint64 parentEnd, ChunkHead& head) {
  if (pos >= parentEnd || pos + 8 > r.end()) return HeadRead::Missing;
  char raw[8];
  const qint64 got = r.readAt(pos, raw, 8);
  if (got < 0) return HeadRead::Error;
  if (got < 8) return HeadRead::Missing;
  std::memcpy(head.id, raw, 4);
  head.size = Read32(raw + 4);
  return HeadRead::Ok;
}

// Opens path for reading when it is a regular file. Opening does not wait: a named pipe would
// otherwise block until something writes to it.
int OpenRegularFile(const QString& path) {
  if (path.isEmpty()) return -1;
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Where the chunk at pos ends, after its pad byte when its size is odd.
qint64 ChunkEnd(qint64 pos, uint32_t size) { return pos + 8 + qint64{size} + (size & 1); }

// In an RF64 file, a 32-bit size of this value stands for the 64-bit size of the ds64 chunk.
constexpr uint32_t kSizeInDs64 = 0xFFFFFFFF;

// The sizes of an RF64 file's ds64 chunk, which stands right after the form type.
struct Ds64 {
  uint32_t chunkSize = 0;
  qint64 riff = 0;
  qint64 data = 0;
};

// Reads a ds64 chunk from its 36 bytes at offset 12 of a file of fileSize bytes. False when it is
// no ds64 chunk or its sizes do not fit the file: a RIFF chunk past the file's end, or more data
// than the RIFF chunk holds.
bool ParseDs64(const char* raw, qint64 fileSize, Ds64& out) {
  if (!IsId(raw, "ds64")) return false;
  out.chunkSize = Read32(raw + 4);
  const uint64_t riff = le::Read64(raw + 8), data = le::Read64(raw + 16);
  if (out.chunkSize < 28 || fileSize < 12 + 36 || riff > static_cast<uint64_t>(fileSize - 8) || data > riff)
    return false;
  out.riff = static_cast<qint64>(riff);
  out.data = static_cast<qint64>(data);
  return true;
}

// The WAVE_FORMAT_EXTENSIBLE sub-format's tag, from a "fmt " body of size bytes: the first word of
// its GUID where the rest is that of the registered tags' GUIDs (or of the Ambisonic B-format
// ones, which carry PCM and float samples alike); 0 when there is no such GUID.
int ExtensibleSubFormat(const char* fmt, qint64 size) {
  static constexpr char kTagBase[12] = {0, 0, 0x10, 0, char(0x80), 0, 0, char(0xAA), 0, 0x38, char(0x9B), 0x71};
  static constexpr char kAmbisonicBase[12] = {0x21, 0x07, char(0xD3), 0x11, char(0x86), 0x44,
                                              char(0xC8), char(0xC1), char(0xCA), 0, 0, 0};
  if (size < 40 || Read16(fmt + 26) != 0) return 0;
  const char* rest = fmt + 28;
  if (std::memcmp(rest, kTagBase, 12) != 0 && std::memcmp(rest, kAmbisonicBase, 12) != 0) return 0;
  return Read16(fmt + 24);
}

// Where chunks may start once the data chunk is known, its body at dataBodyAt: up to the RIFF
// chunk's declared end, but not when that end lies at or before the data, as the sizes that an
// unfinished writer wrote before any sound do. Before the data chunk it is the file's end.
qint64 ChunksEnd(qint64 riffEnd, qint64 dataBodyAt, qint64 fileSize) {
  return riffEnd <= dataBodyAt ? fileSize : std::min(riffEnd, fileSize);
}

// The header fields of a "fmt " chunk whose body of declared size bytes starts at body. The 16
// header bytes are read from the start of the contents on, even when the chunk declares fewer:
// they then run into what follows, as far as the file goes. The extension is read only where the
// chunk declares one.
WavHeaderError ReadFmt(Reader& r, qint64 body, uint32_t size, WavHeaderInfo& info) {
  char raw[40] = {};
  if (r.readAt(body, raw, 14) < 14) return WavHeaderError::ShortHeader;
  if (r.readAt(body + 14, raw + 14, 2) < 2) return WavHeaderError::NoBits;
  PCMWaveHeader& h = info.header;
  h.wFormatTag = static_cast<int16_t>(Read16(raw));
  h.nChannels = static_cast<int16_t>(Read16(raw + 2));
  h.nSamplesPerSec = static_cast<int32_t>(Read32(raw + 4));
  h.nAvgBytesPerSec = static_cast<int32_t>(Read32(raw + 8));
  h.nBlockAlign = static_cast<int16_t>(Read16(raw + 12));
  h.nBitsPerSample = static_cast<int16_t>(Read16(raw + 14));
  const qint64 wanted = std::min<qint64>(size, sizeof raw) - 16;
  const qint64 extension = wanted > 0 ? std::max<qint64>(0, r.readAt(body + 16, raw + 16, wanted)) : 0;
  if (Read16(raw) == 0xFFFE) {
    info.subFormatTag = ExtensibleSubFormat(raw, 16 + extension);
  } else if (extension >= 4 && Read16(raw + 16) >= 2) {
    // The block-coded formats' extension: its size (cbSize), then the frames in each block.
    info.samplesPerBlock = Read16(raw + 18);
  }
  return WavHeaderError::None;
}

}  // namespace

DataExtent DataChunkExtent(uint32_t declaredSize, qint64 bodyAt, qint64 fileSize, qint64 riffEnd, int blockAlign) {
  const qint64 present = std::max<qint64>(0, fileSize - bodyAt);
  const bool riffSaysNothing = riffEnd <= bodyAt || riffEnd > fileSize;
  if (declaredSize != kSizeInDs64 && declaredSize <= present && (declaredSize != 0 || !riffSaysNothing))
    return {declaredSize, false};
  return {blockAlign > 0 ? present - present % blockAlign : present, true};
}

WavHeaderError WalkWavHeader(QIODevice& in, WavHeaderInfo& info) {
  Reader r(in);

  // The first chunk: its head and, for the container ids, the form type.
  char riff[12];
  const qint64 got = r.readAt(0, riff, 12);
  if (got < 8) return WavHeaderError::RiffDescend;
  const bool rf64 = IsId(riff, "RF64");
  const bool container = IsId(riff, "RIFF") || IsId(riff, "LIST") || rf64;
  if (container && got < 12) return WavHeaderError::RiffDescend;
  if (!IsId(riff, "RIFF") && !rf64) return WavHeaderError::NotRiff;
  if (!IsId(riff + 8, "WAVE")) return WavHeaderError::NotWave;
  qint64 riffEnd = 8 + qint64{Read32(riff + 4)};

  // RF64 takes its sizes from the ds64 chunk that comes first.
  qint64 first = 12;
  Ds64 ds;
  if (rf64) {
    char raw[36];
    if (r.readAt(12, raw, 36) < 36 || !ParseDs64(raw, r.end(), ds)) return WavHeaderError::RiffDescend;
    riffEnd = 8 + ds.riff;
    first = ChunkEnd(12, ds.chunkSize);
  }

  // Chunks come in any order: the walk goes on until it has both "fmt " and "data", or has
  // reached the end. Each step moves forward by at least a chunk head, so it ends at the end of
  // the file, or sooner at the bound on heads read.
  WavHeaderInfo found;
  bool haveFmt = false, haveData = false;
  qint64 end = r.end();
  for (qint64 pos = first, heads = 0;; ++heads) {
    if (heads == kMaxChunkHeads) return WavHeaderError::DataSearch;
    ChunkHead head{};
    const HeadRead read = ReadHead(r, pos, end, head);
    if (read == HeadRead::Error) return WavHeaderError::DataSearch;
    if (read == HeadRead::Missing) {
      if (pos == first) return WavHeaderError::FmtDescend;
      break;
    }
    if (IsId(head.id, "fmt ") && !haveFmt) {
      if (const WavHeaderError e = ReadFmt(r, pos + 8, head.size, found); e != WavHeaderError::None) return e;
      haveFmt = true;
    } else if (IsId(head.id, "data") && !haveData) {
      haveData = true;
      const qint64 body = pos + 8;
      if (rf64 && head.size == kSizeInDs64) {
        if (ds.data > r.end() - body) return WavHeaderError::DataSearch;
        found.dataSize = static_cast<quint64>(ds.data);
      } else {
        const int blockAlign = haveFmt ? static_cast<uint16_t>(found.header.nBlockAlign) : 0;
        const DataExtent extent = DataChunkExtent(head.size, body, r.end(), riffEnd, blockAlign);
        found.dataSize = static_cast<quint64>(extent.bytes);
        found.dataToEnd = extent.toEnd;
        if (extent.toEnd) break;
      }
      end = ChunksEnd(riffEnd, body, r.end());
    } else if (IsId(head.id, "fact") && !found.factSampleCount && head.size >= 4) {
      char count[4];
      if (r.readAt(pos + 8, count, 4) == 4) found.factSampleCount = Read32(count);
    }
    if (haveFmt && haveData) break;
    pos = ChunkEnd(pos, head.size);
  }
  if (!haveFmt) return WavHeaderError::NotFmt;
  if (!haveData) return WavHeaderError::NoData;
  found.rf64 = rf64;
  info = found;
  return WavHeaderError::None;
}

WavFileAccess ProbeWavFile(const QString& path) {
  if (path.isEmpty()) return WavFileAccess::Missing;
  const QByteArray local = QFile::encodeName(path);
  struct stat st {};
  // Only a name that leads nowhere is missing; a folder on the way that may not be searched
  // hides whether the file is there, so it counts as unreadable.
  if (::stat(local.constData(), &st) != 0)
    return errno == ENOENT || errno == ENOTDIR ? WavFileAccess::Missing : WavFileAccess::Unreadable;
  if (!S_ISREG(st.st_mode)) return WavFileAccess::Unreadable;
  const int fd = ::open(local.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? WavFileAccess::Missing : WavFileAccess::Unreadable;
  ::close(fd);
  return WavFileAccess::Readable;
}


WavHeaderError ReadWavFileHeader(const QString& path, WavHeaderInfo& info) {
  WavHeaderError error = WavHeaderError::Open;
  if (const int fd = OpenRegularFile(path); fd >= 0) {
    QFile file;
    if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) error = WalkWavHeader(file, info);
    else ::close(fd);
  }
  return error;
}

// The layout: every chunk head from the first subchunk on.

namespace {
// The walk over the chunk heads stays short whatever the file holds. Heads are read a block at a
// time, so the heads of small chunks that follow one another come with one read; only heads that
// lie apart cost a read (a seek on a disk) of their own, and those reads are what is bounded most
// tightly. The heads in all are bounded too, for memory.
constexpr int kMaxHeadReads = 4096;
constexpr size_t kMaxChunks = 1 << 20;
constexpr qint64 kHeadBlock = 4096;
constexpr qint64 kMaxFmtBytes = 1 << 16;

bool ParseFmt(WavLayout& w) {
  if (w.fmt.size() < 16) return false;
  const char* p = w.fmt.constData();
  w.formatTag = Read16(p);
  w.channels = Read16(p + 2);
  w.rate = static_cast<int>(std::min<quint32>(Read32(p + 4), 0x7FFFFFFF));
  w.blockAlign = Read16(p + 12);
  w.bitsPerSample = Read16(p + 14);
  if (w.formatTag == 0xFFFE) {
    if (const int sub = ExtensibleSubFormat(p, w.fmt.size())) w.formatTag = sub;
  }
  return w.channels > 0 && w.rate > 0 && w.blockAlign > 0;
}
}  // namespace

bool WavLayout::isIntegerPcm() const {
  if (formatTag != 1 || channels <= 0 || blockAlign % channels != 0) return false;
  const int container = blockAlign / channels;
  return container >= 1 && container <= 4 && bitsPerSample > 0 && bitsPerSample <= container * 8 &&
         channels <= 32 && rate <= 1000000;
}

bool WavLayout::isFloat32() const {
  return formatTag == 3 && channels > 0 && channels <= 32 && blockAlign == 4 * channels && bitsPerSample == 32 &&
         rate <= 1000000;
}

bool ReadWavLayout(int fd, qint64 size, WavLayout& out) {
  return WalkWavLayout(fd, size, out) == WavHeaderError::None && out.usable();
}

WavHeaderError WalkWavLayout(int fd, qint64 size, WavLayout& out) {
  out = WavLayout{};
  // The first chunk's head is judged as WalkWavHeader judges it.
  char head[12];
  const qint64 got = std::min<qint64>(size, 12);
  if (got < 8 || !PreadAll(fd, head, static_cast<size_t>(got), 0)) return WavHeaderError::RiffDescend;
  const bool rf64 = IsId(head, "RF64");
  const bool container = IsId(head, "RIFF") || IsId(head, "LIST") || rf64;
  if (container && got < 12) return WavHeaderError::RiffDescend;
  if (!IsId(head, "RIFF") && !rf64) return WavHeaderError::NotRiff;
  if (!IsId(head + 8, "WAVE")) return WavHeaderError::NotWave;
  // No chunk after the data starts past the RIFF chunk's end: what lies there is not part of the
  // file (a cut in place that was interrupted leaves old samples behind the data). An end that
  // lies before the data, as unfinished writers leave it, is not believed (ChunksEnd); an RF64
  // size is exact.
  qint64 riffEnd = 8 + static_cast<qint64>(Read32(head + 4));
  Ds64 ds;
  if (rf64) {
    char raw[36];
    if (size < 12 + 36 || !PreadAll(fd, raw, 36, 12) || !ParseDs64(raw, size, ds)) return WavHeaderError::RiffDescend;
    riffEnd = 8 + ds.riff;
  }
  bool haveFmt = false, haveData = false;
  qint64 at = 12, end = size;
  char block[kHeadBlock];
  qint64 blockAt = 0, blockBytes = 0;
  int reads = 0;
  while (at + 8 <= size && at < end) {
    // A walk cut short could miss chunks that a save must keep: such a file is not taken apart.
    if (out.chunks.size() == kMaxChunks) return WavHeaderError::DataSearch;
    if (at < blockAt || at + 8 > blockAt + blockBytes) {
      if (++reads > kMaxHeadReads) return WavHeaderError::DataSearch;
      blockBytes = std::min(kHeadBlock, size - at);
      if (!PreadAll(fd, block, static_cast<size_t>(blockBytes), at)) return WavHeaderError::DataSearch;
      blockAt = at;
    }
    const char* ch = block + (at - blockAt);
    WavChunk c;
    std::memcpy(c.id, ch, 4);
    c.offset = at;
    qint64 declared = Read32(ch + 4);
    const bool isData = IsId(c.id, "data") && !haveData;
    bool toEnd = false;
    if (isData && rf64 && declared == kSizeInDs64) {
      if (ds.data > size - at - 8) return WavHeaderError::DataSearch;
      declared = ds.data;
      c.size = declared;
    } else if (isData) {
      const DataExtent extent = DataChunkExtent(static_cast<uint32_t>(declared), at + 8, size, riffEnd, 0);
      c.size = extent.bytes;
      toEnd = extent.toEnd;
    } else {
      c.size = std::min(declared, size - at - 8);
    }
    c.whole = c.size == declared;
    out.chunks.push_back(c);
    if (IsId(c.id, "fmt ") && !haveFmt) {
      // The checks count the header bytes the file holds, whatever the chunk declares.
      const qint64 available = size - at - 8;
      if (available < 14) return WavHeaderError::ShortHeader;
      if (available < 16) return WavHeaderError::NoBits;
      // A "fmt " too large to be one is no header the device can use, though the walk goes on.
      if (c.size <= kMaxFmtBytes) {
        out.fmt.resize(static_cast<qsizetype>(c.size));
        if (!PreadAll(fd, out.fmt.data(), static_cast<size_t>(c.size), at + 8)) return WavHeaderError::ShortHeader;
        if (!ParseFmt(out)) out.fmt.clear();
      }
      haveFmt = true;
    } else if (isData) {
      haveData = true;
      out.dataOffset = at + 8;
      out.dataBytes = c.size;
      out.dataSizeExact = c.whole;
      out.dataToEnd = toEnd;
      if (toEnd) break;  // the samples fill the rest of the file
      end = ChunksEnd(riffEnd, out.dataOffset, size);
    }
    at += 8 + declared + (declared & 1);
  }
  if (out.chunks.empty()) return WavHeaderError::FmtDescend;
  if (!haveFmt) return WavHeaderError::NotFmt;
  if (!haveData) return WavHeaderError::NoData;
  if (out.blockAlign > 0) out.dataBytes -= out.dataBytes % out.blockAlign;
  out.dataIsLast = out.chunks.back().offset + 8 == out.dataOffset;
  out.rf64 = rf64;
  out.chunksEnd = std::min(size, std::max(riffEnd, at));
  return WavHeaderError::None;
}
