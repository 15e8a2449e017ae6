// SPDX-License-Identifier: GPL-3.0-or-later
#include "wav/PcmWavWriter.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <limits>
#include <unistd.h>

#include "wav/LittleEndian.h"
#include "wav/WavWriter.h"

uint32_t SpeakerMask(int channels) {
  static constexpr uint32_t kMasks[] = {0, 0x4, 0x3, 0x7, 0x33, 0x37, 0x3F, 0x13F, 0x63F};
  return channels >= 1 && channels <= 8 ? kMasks[channels] : 0;
}

bool WrittenExtensible(const PCMWaveHeader& h) { return h.nChannels > 2 || h.nBitsPerSample > 16; }

QByteArray FmtChunkBody(const PCMWaveHeader& h) {
  const bool extensible = WrittenExtensible(h);
  QByteArray body(extensible ? 40 : 16, 0);
  char* p = body.data();
  le::Write16(p, extensible ? kWaveFormatExtensible : static_cast<uint16_t>(h.wFormatTag));
  le::Write16(p + 2, static_cast<uint16_t>(h.nChannels));
  le::Write32(p + 4, static_cast<uint32_t>(h.nSamplesPerSec));
  le::Write32(p + 8, static_cast<uint32_t>(h.nAvgBytesPerSec));
  le::Write16(p + 12, static_cast<uint16_t>(h.nBlockAlign));
  // The container's bits: whole bytes for every sample size the program records.
  le::Write16(p + 14, static_cast<uint16_t>(h.nBitsPerSample));
  if (extensible) {
    le::Write16(p + 16, 22);                                          // cbSize
    le::Write16(p + 18, static_cast<uint16_t>(h.nBitsPerSample));     // wValidBitsPerSample
    le::Write32(p + 20, SpeakerMask(h.nChannels));                    // dwChannelMask
    // The sub-format GUID: the tag, then 0000-0010-8000-00AA00389B71.
    static constexpr unsigned char kGuidRest[14] = {0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
    le::Write16(p + 24, static_cast<uint16_t>(h.wFormatTag));
    std::memcpy(p + 26, kGuidRest, sizeof kGuidRest);
  }
  return body;
}

std::optional<PCMWaveHeader> PcmHeaderFor(int32_t frequency, int16_t bitsPerSample, int16_t channels,
                                          int16_t formatTag) {
  if (frequency < 0 || bitsPerSample < 0 || channels < 0) return std::nullopt;
  const int32_t bitsPerFrame = int32_t{channels} * bitsPerSample;
  if (bitsPerFrame > std::numeric_limits<int16_t>::max()) return std::nullopt;
  const auto blockAlign = static_cast<int16_t>(bitsPerFrame / 8);
  const int64_t bytesPerSecond = int64_t{frequency} * blockAlign;
  if (bytesPerSecond > std::numeric_limits<int32_t>::max()) return std::nullopt;
  PCMWaveHeader h;
  h.wFormatTag = formatTag == kWaveFormatIeeeFloat ? kWaveFormatIeeeFloat : kWaveFormatPcm;
  h.nChannels = channels;
  h.nSamplesPerSec = frequency;
  h.nAvgBytesPerSec = static_cast<int32_t>(bytesPerSecond);
  h.nBlockAlign = blockAlign;
  h.nBitsPerSample = bitsPerSample;
  return h;
}

PcmWavWriteError WriteEmptyPcmWav(const QString& path, int32_t frequency, int16_t bitsPerSample, int16_t channels,
                                  int16_t formatTag) {
  const std::optional<PCMWaveHeader> h = PcmHeaderFor(frequency, bitsPerSample, channels, formatTag);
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
  // body up to the block align, the rest of the body from the bits per sample on, the "fact" chunk
  // (of a float file) and the "data" head.
  const QByteArray fmt = FmtChunkBody(*h);
  const QByteArray header = SimpleWavHeader(fmt, 0);
  const qsizetype fmtEnd = 20 + fmt.size();
  struct Step {
    qsizetype from, to;
    PcmWavWriteError error;
  };
  for (const Step& s : {Step{0, 12, PcmWavWriteError::CannotWrite}, Step{12, 20, PcmWavWriteError::CannotWrite},
                        Step{20, 34, PcmWavWriteError::HeaderWrite}, Step{34, fmtEnd, PcmWavWriteError::HeaderWrite},
                        Step{fmtEnd, header.size(), PcmWavWriteError::CannotWrite}}) {
    if (file.write(header.constData() + s.from, s.to - s.from) != s.to - s.from) return abandon(s.error);
  }

  // None promises the file on disk: a delayed write error surfaces at the sync or the close.
  // Files that cannot be synced (EINVAL: pipes, devices) have nothing left to write.
  if (::fsync(file.handle()) != 0 && errno != EINVAL) return abandon(PcmWavWriteError::CannotWrite);
  file.close();
  if (file.error() != QFileDevice::NoError) return abandon(PcmWavWriteError::CannotWrite);
  return PcmWavWriteError::None;
}
