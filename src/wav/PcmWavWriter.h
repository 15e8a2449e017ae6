#pragma once
// Writes the empty PCM WAV file that a new recording starts from: a RIFF WAVE header for the
// recording format and a data chunk of length zero, 44 bytes in all.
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

// The PCM header for a recording format, or nothing when a field cannot hold its value: the block
// align is formed in 16 bits and the byte rate in 32 bits, and every field is unsigned on disk.
std::optional<PCMWaveHeader> PcmHeaderFor(int32_t frequency, int16_t bitsPerSample, int16_t channels);

// Writes the file at path for the format of header. None: the whole 44-byte file is on disk.
// Otherwise a file that this call created has been removed again. A format PcmHeaderFor refuses
// is refused before anything on disk is touched.
PcmWavWriteError WriteEmptyPcmWav(const QString& path, int32_t frequency, int16_t bitsPerSample, int16_t channels);
