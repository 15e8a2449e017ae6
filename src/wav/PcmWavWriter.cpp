#include "wav/PcmWavWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <cerrno>
#include <cstdint>
#include <limits>
#include <optional>
#include <unistd.h>

#include "app/ProgramState.h"
#include "app/Services.h"
#include "platform/AppInfo.h"
#include "platform/Dialogs.h"
#include "wav/WavHeaderReader.h"

namespace {

QByteArray ChunkHead(const char* id, uint32_t size) {
  QByteArray head(id, 4);
  char le[4];
  qToLittleEndian(size, le);
  return head.append(le, 4);
}

template <typename T>
void Append(QByteArray& out, T value) {
  char le[sizeof(T)];
  qToLittleEndian(value, le);
  out.append(le, sizeof(T));
}

// The header for the recording format, or nothing when a field cannot hold its value: the block
// align is formed in 16 bits and the byte rate in 32 bits, and every field is unsigned on disk.
std::optional<PCMWaveHeader> PcmHeaderFor(const ProgramState& state) {
  if (state.Frequency < 0 || state.BitsPerSample < 0 || state.Channels < 0) return std::nullopt;
  const int32_t bitsPerFrame = int32_t{state.Channels} * state.BitsPerSample;
  if (bitsPerFrame > std::numeric_limits<int16_t>::max()) return std::nullopt;
  const auto blockAlign = static_cast<int16_t>(bitsPerFrame / 8);
  const int64_t bytesPerSecond = int64_t{state.Frequency} * blockAlign;
  if (bytesPerSecond > std::numeric_limits<int32_t>::max()) return std::nullopt;
  PCMWaveHeader h;
  h.wFormatTag = 1;
  h.nChannels = state.Channels;
  h.nSamplesPerSec = state.Frequency;
  h.nAvgBytesPerSec = static_cast<int32_t>(bytesPerSecond);
  h.nBlockAlign = blockAlign;
  h.nBitsPerSample = state.BitsPerSample;
  return h;
}

}  // namespace

bool CreateNewPCMWav(Dialogs& dialogs, const QString& title, const QString& path, const ProgramState& state) {
  const auto fail = [&](const QString& text) {
    dialogs.message({title, text, MsgIcon::None, MsgButtons::Ok, MsgResult::Ok});
    return false;
  };
  const QString openError = QStringLiteral("mmioOpen error");
  const QString cannotWrite = QStringLiteral("MMIOERR_CANNOTWRITE");
  const QString headerError = QStringLiteral("PCMWaveHeader write error");

  const std::optional<PCMWaveHeader> h = PcmHeaderFor(state);
  if (!h) return fail(openError);

  const QFileInfo before(path);
  const bool existed = before.exists() || before.isSymLink();
  // Unbuffered, so that each write below reports its own failure (a full disk, a size limit).
  QFile file(path);
  if (path.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
    return fail(openError);
  }
  const auto abandon = [&](const QString& text) {
    file.close();
    if (!existed) QFile::remove(path);
    return fail(text);
  };
  const auto write = [&](const QByteArray& bytes) { return file.write(bytes) == bytes.size(); };

  if (!write(ChunkHead("RIFF", 36).append("WAVE", 4))) return abandon(cannotWrite);
  if (!write(ChunkHead("fmt ", 16))) return abandon(cannotWrite);
  QByteArray format;
  Append(format, h->wFormatTag);
  Append(format, h->nChannels);
  Append(format, h->nSamplesPerSec);
  Append(format, h->nAvgBytesPerSec);
  Append(format, h->nBlockAlign);
  if (!write(format)) return abandon(headerError);
  QByteArray bits;
  Append(bits, h->nBitsPerSample);
  if (!write(bits)) return abandon(headerError);
  if (!write(ChunkHead("data", 0))) return abandon(cannotWrite);

  // True promises the file on disk: a delayed write error surfaces at the sync or the close.
  // Files that cannot be synced (EINVAL: pipes, devices) have nothing left to write.
  if (::fsync(file.handle()) != 0 && errno != EINVAL) return abandon(cannotWrite);
  file.close();
  if (file.error() != QFileDevice::NoError) return abandon(cannotWrite);
  return true;
}

bool CreateNewPCMWav(Services& services, const QString& path, const ProgramState& state) {
  return CreateNewPCMWav(services.dialogs, services.app.Title(), path, state);
}
