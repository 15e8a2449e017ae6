// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes the empty WAV file that a new recording starts from: a RIFF WAVE header for the recording
// format and a data chunk of length zero. Up to 2 channels of up to 16 bits it is the plain 16-byte
// PCM "fmt " chunk, 44 bytes in all; more channels or more bits are WAVE_FORMAT_EXTENSIBLE (a
// 40-byte "fmt " chunk: the valid bits, the standard speaker mask and the sub-format's GUID), and
// IEEE float (always 32 bits, so always extensible) carries a "fact" chunk with its frame count.
#include <QString>
#include <cstdint>
#include <optional>

#include "wav/RiffReader.h"

// The step that failed, in the order they are made.
enum class PcmWavWriteError {
  None,
  Open,         // the format cannot be written, or the file cannot be created
  CannotWrite,  // a chunk head, or the file as a whole at its sync or close
  HeaderWrite,  // the "fmt " body
};

// The sample coding of a recording format: formatTag 3 is IEEE float, any other integer PCM.
inline constexpr int16_t kWaveFormatPcm = 1;
inline constexpr int16_t kWaveFormatIeeeFloat = 3;
inline constexpr uint16_t kWaveFormatExtensible = 0xFFFE;

// The header for a recording format, or nothing when a field cannot hold its value: the block
// align is formed in 16 bits and the byte rate in 32 bits, and every field is unsigned on disk.
// Its tag is the plain one (1 or 3); FmtChunkBody decides whether it is written extensible.
std::optional<PCMWaveHeader> PcmHeaderFor(int32_t frequency, int16_t bitsPerSample, int16_t channels,
                                          int16_t formatTag = kWaveFormatPcm);

// The standard speaker positions of a channel count (KSAUDIO_SPEAKER_*): 1 front centre, 2 front
// left and right, 3 with the centre, 4 quad, 5, 5.1, 6.1 and 7.1; 0 (none named) beyond.
uint32_t SpeakerMask(int channels);
// Whether a format is written as WAVE_FORMAT_EXTENSIBLE: more than 2 channels or more than 16 bits.
bool WrittenExtensible(const PCMWaveHeader& h);
// The "fmt " body the program writes for h: the 16-byte one, or the 40-byte extensible one (cbSize
// 22, valid bits, channel mask, KSDATAFORMAT_SUBTYPE_PCM or _IEEE_FLOAT).
QByteArray FmtChunkBody(const PCMWaveHeader& h);

// Writes the file at path for the format. None: the whole file is on disk (44 bytes for the
// plain PCM header). Otherwise a file that this call created has been removed again. A format
// PcmHeaderFor refuses is refused before anything on disk is touched.
PcmWavWriteError WriteEmptyPcmWav(const QString& path, int32_t frequency, int16_t bitsPerSample, int16_t channels,
                                  int16_t formatTag = kWaveFormatPcm);
