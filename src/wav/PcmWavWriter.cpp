#include "wav/PcmWavWriter.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <limits>
#include <unistd.h>

#include "wav/LittleEndian.h"
#include "wav/WavWriter.h"

namespace {

// The 16-byte "fmt " body of a header.
QByteArray FmtBody(const PCMWaveHeader& h) {
  QByteArray body(16, 0);
  char* p = body.data();
  le::Write16(p, static_cast<uint16_t>(h.wFormatTag));
  le::Write16(p + 2, static_cast<uint16_t>(h.nChannels));
  le::Write32(p + 4, static_cast<uint32_t>(h.nSamplesPerSec));
  le::Write32(p + 8, static_cast<uint32_t>(h.nAvgBytesPerSec));
  le::Write16(p + 12, static_cast<uint16_t>(h.nBlockAlign));
  le::Write16(p + 14, static_cast<uint16_t>(h.nBitsPerSample));
  return body;
}

}  // namespace

std::optional<PCMWaveHeader> PcmHeaderFor(int32_t frequency, int16_t bitsPerSample, int16_t channels) {
  if (frequency < 0 || bitsPerSample < 0 || channels < 0) return std::nullopt;
  const int32_t bitsPerFrame = int32_t{channels} * bitsPerSample;
  if (bitsPerFrame > std::numeric_limits<int16_t>::max()) return std::nullopt;
  const auto blockAlign = static_cast<int16_t>(bitsPerFrame / 8);
  const int64_t bytesPerSecond = int64_t{frequency} * blockAlign;
  if (bytesPerSecond > std::numeric_limits<int32_t>::max()) return std::nullopt;
  PCMWaveHeader h;
  h.wFormatTag = 1;
  h.nChannels = channels;
  h.nSamplesPerSec = frequency;
  h.nAvgBytesPerSec = static_cast<int32_t>(bytesPerSecond);
  h.nBlockAlign = blockAlign;
  h.nBitsPerSample = bitsPerSample;
  return h;
}

PcmWavWriteError WriteEmptyPcmWav(const QString& path, int32_t frequency, int16_t bitsPerSample, int16_t channels) {
  const std::optional<PCMWaveHeader> h = PcmHeaderFor(frequency, bitsPerSample, channels);
  if (!h) return PcmWavWriteError::Open;

  const QFileInfo before(path);
  const bool existed = before.exists() || before.isSymLink();
  // Unbuffered, so that each write below reports its own failure (a full disk, a size limit).
  QFile file(path);
  if (path.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
    return PcmWavWriteError::Open;
  }
  const auto abandon = [&](PcmWavWriteError error) {
    file.close();
    if (!existed) QFile::remove(path);
    return error;
  };
  // The header goes out in the steps that name a failure: RIFF head and form, "fmt " head, the
  // body up to the block align, the bits per sample, the "data" head.
  const QByteArray header = SimpleWavHeader(FmtBody(*h), 0);
  struct Step {
    qsizetype from, to;
    PcmWavWriteError error;
  };
  for (const Step& s : {Step{0, 12, PcmWavWriteError::CannotWrite}, Step{12, 20, PcmWavWriteError::CannotWrite},
                        Step{20, 34, PcmWavWriteError::HeaderWrite}, Step{34, 36, PcmWavWriteError::HeaderWrite},
                        Step{36, 44, PcmWavWriteError::CannotWrite}}) {
    if (file.write(header.constData() + s.from, s.to - s.from) != s.to - s.from) return abandon(s.error);
  }

  // None promises the file on disk: a delayed write error surfaces at the sync or the close.
  // Files that cannot be synced (EINVAL: pipes, devices) have nothing left to write.
  if (::fsync(file.handle()) != 0 && errno != EINVAL) return abandon(PcmWavWriteError::CannotWrite);
  file.close();
  if (file.error() != QFileDevice::NoError) return abandon(PcmWavWriteError::CannotWrite);
  return PcmWavWriteError::None;
}
