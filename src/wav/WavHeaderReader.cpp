#include "wav/WavHeaderReader.h"

#include <QFile>
#include <QIODevice>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Dialogs.h"

namespace {

uint32_t Le32(const char* p) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  return uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
}
uint16_t Le16(const char* p) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  return static_cast<uint16_t>(b[0] | b[1] << 8);
}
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
  head.size = Le32(raw + 4);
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

// What stands at a path: a regular file that opens for reading, nothing at all, or something
// that is there but cannot be read as a file.
enum class WavFileAccess { Readable, Missing, Unreadable };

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

}  // namespace

WavHeaderError WalkWavHeader(QIODevice& in, WavHeaderInfo& info) {
  Reader r(in);

  // The first chunk: its head and, for the container ids, the form type.
  char riff[12];
  const qint64 got = r.readAt(0, riff, 12);
  if (got < 8) return WavHeaderError::RiffDescend;
  const bool container = IsId(riff, "RIFF") || IsId(riff, "LIST");
  if (container && got < 12) return WavHeaderError::RiffDescend;
  if (!IsId(riff, "RIFF")) return WavHeaderError::NotRiff;
  if (!IsId(riff + 8, "WAVE")) return WavHeaderError::NotWave;
  const qint64 riffEnd = 8 + qint64{Le32(riff + 4)};

  // The first subchunk must be "fmt ", whatever its declared size.
  ChunkHead fmt{};
  if (ReadHead(r, 12, riffEnd, fmt) != HeadRead::Ok) return WavHeaderError::FmtDescend;
  if (!IsId(fmt.id, "fmt ")) return WavHeaderError::NotFmt;

  // The 16 header bytes are read from the start of the contents on, even when the chunk declares
  // fewer: they then run into what follows, as far as the file goes.
  char raw[16];
  const qint64 body = 12 + 8;
  if (r.readAt(body, raw, 14) < 14) return WavHeaderError::ShortHeader;
  if (r.readAt(body + 14, raw + 14, 2) < 2) return WavHeaderError::NoBits;
  PCMWaveHeader h;
  h.wFormatTag = static_cast<int16_t>(Le16(raw));
  h.nChannels = static_cast<int16_t>(Le16(raw + 2));
  h.nSamplesPerSec = static_cast<int32_t>(Le32(raw + 4));
  h.nAvgBytesPerSec = static_cast<int32_t>(Le32(raw + 8));
  h.nBlockAlign = static_cast<int16_t>(Le16(raw + 12));
  h.nBitsPerSample = static_cast<int16_t>(Le16(raw + 14));

  // Reading goes on at the declared end of "fmt "; later chunks up to "data" are passed over.
  // Each step moves forward by at least a chunk head, so the search ends at the end of the file,
  // or sooner at the bound on heads read.
  for (qint64 pos = ChunkEnd(12, fmt.size), heads = 1;; ++heads) {
    if (heads == kMaxChunkHeads) return WavHeaderError::DataSearch;
    ChunkHead head{};
    switch (ReadHead(r, pos, riffEnd, head)) {
      case HeadRead::Missing: return WavHeaderError::NoData;
      case HeadRead::Error: return WavHeaderError::DataSearch;
      case HeadRead::Ok: break;
    }
    if (IsId(head.id, "data")) {
      const qint64 present = r.end() - (pos + 8);
      info.header = h;
      info.dataSize = static_cast<uint32_t>(std::min<qint64>(head.size, present));
      return WavHeaderError::None;
    }
    pos = ChunkEnd(pos, head.size);
  }
}

QString WavHeaderErrorText(WavHeaderError error, const QString& path) {
  const auto line = [](const char* text) { return QString::fromUtf8(text) + QLatin1Char('\n'); };
  switch (error) {
    case WavHeaderError::None: return {};
    case WavHeaderError::Open:
      return QStringLiteral("指定のWAVファイルがmmioで開けませんでした。\nfile: ") + path;
    case WavHeaderError::RiffDescend: return line("指定のWAVファイルでRIFFチャンク検索中にmmioDescendのエラーです。");
    case WavHeaderError::NotRiff: return line("指定のWAVファイルの始めにRIFFチャンクがありませんので不正なWAVファイルです。");
    case WavHeaderError::NotWave: return line("指定のWAVファイルのRIFFチャンク中でWAVEデータと確認できませんでした。");
    case WavHeaderError::FmtDescend: return line("指定のWAVファイルでmmioDescendのエラーです。");
    case WavHeaderError::NotFmt: return line("指定のWAVファイルの始めにFMTチャンクがありませんので不正なWAVファイルです。");
    case WavHeaderError::ShortHeader: return line("指定のWAVファイルでPCMWaveHeader読み込みエラーです。");
    case WavHeaderError::NoBits: return line("指定のWAVファイルでnBitsPerSampleが読取れませんでした。");
    case WavHeaderError::NoData: return line("指定のWAVファイルでDATAチャンクが見つかりませんでした。");
    case WavHeaderError::DataSearch: return line("指定のWAVファイルでDATAチャンク検索中にmmioDescendのエラーです。");
  }
  return {};
}

std::optional<WavHeaderInfo> ReadWavHeader(Dialogs& dialogs, const QString& title, const QString& path) {
  WavHeaderInfo info;
  WavHeaderError error = WavHeaderError::Open;
  if (const int fd = OpenRegularFile(path); fd >= 0) {
    QFile file;
    if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) error = WalkWavHeader(file, info);
    else ::close(fd);
  }  // the file is closed here, before any message is shown
  if (error == WavHeaderError::None) return info;
  dialogs.message({title, WavHeaderErrorText(error, path), MsgIcon::None, MsgButtons::Ok, MsgResult::Ok});
  return std::nullopt;
}

std::optional<WavHeaderInfo> CheckWavFile(Dialogs& dialogs, const QString& title, const QString& path) {
  QString refusal;
  switch (ProbeWavFile(path)) {
    case WavFileAccess::Readable: return ReadWavHeader(dialogs, title, path);
    case WavFileAccess::Missing: refusal = QStringLiteral("指定のファイルが見つかりません。"); break;
    case WavFileAccess::Unreadable: refusal = QStringLiteral("指定のファイルを読み込めません。"); break;
  }
  dialogs.message({title, refusal + QStringLiteral("\nFile= ") + path, MsgIcon::None, MsgButtons::Ok, MsgResult::Ok});
  return std::nullopt;
}
