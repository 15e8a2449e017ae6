#pragma once
// Reads the format header and the sample-data size of a RIFF WAVE file, checking its structure
// step by step; each failed check is shown to the user with its own message.
#include <QString>
#include <cstdint>
#include <optional>

class Dialogs;
class QIODevice;

// The contents of a "fmt " chunk: 16 bytes on disk, little-endian and packed in this order. The
// fields are signed in memory, so an on-disk tag of 0xFFFF reads as -1.
struct PCMWaveHeader {
  int16_t wFormatTag = 0;
  int16_t nChannels = 0;
  int32_t nSamplesPerSec = 0;
  int32_t nAvgBytesPerSec = 0;
  int16_t nBlockAlign = 0;
  int16_t nBitsPerSample = 0;
};

struct WavHeaderInfo {
  PCMWaveHeader header;
  // Bytes of sample data: the data chunk's declared size, cut to what the file really holds.
  uint32_t dataSize = 0;
};

// The checks of the walk, in the order they are made; None when the file passed them all.
enum class WavHeaderError {
  None,
  Open,         // the file cannot be opened for reading
  RiffDescend,  // no complete chunk head at the start of the file
  NotRiff,      // the first chunk is not "RIFF"
  NotWave,      // its form type is not "WAVE"
  FmtDescend,   // no complete subchunk head after the form type
  NotFmt,       // the first subchunk is not "fmt "
  ShortHeader,  // fewer than 14 header bytes before the end of the file
  NoBits,       // fewer than 2 bytes left for nBitsPerSample
  NoData,       // no "data" subchunk inside the RIFF chunk
  DataSearch,   // the file could not be read while searching for "data", or held too many chunks
};

// The most chunk heads a walk reads, so that it stays short however large the file.
inline constexpr int kMaxChunkHeads = 1 << 20;

// Walks the RIFF structure of an open device. Reads nothing past its end, trusts no size it
// finds, and passes over each chunk at most once. Fills info only on None.
WavHeaderError WalkWavHeader(QIODevice& in, WavHeaderInfo& info);

// The text of the message box for a failure of the file at path.
QString WavHeaderErrorText(WavHeaderError error, const QString& path);

// Opens path, walks it and closes it again on every path. On failure the message has been shown
// (OK only, no icon, the given title) and the result is empty.
std::optional<WavHeaderInfo> ReadWavHeader(Dialogs& dialogs, const QString& title, const QString& path);

// The checks a file passes before the program uses it as a WAV file: it is there, it can be read
// (not a folder, a pipe, a file without read permission), and ReadWavHeader accepts it. On
// failure the one message has been shown, as by ReadWavHeader.
std::optional<WavHeaderInfo> CheckWavFile(Dialogs& dialogs, const QString& title, const QString& path);
