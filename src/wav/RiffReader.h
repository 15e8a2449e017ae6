// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The reader of RIFF WAVE files. Two views of a file come from it:
// - the checks the program makes before it uses a file (WalkWavHeader and the functions on a path):
//   its structure step by step, each failure its own WavHeaderError, with the format header and
//   the sample-data size;
// - the layout the device works on (ReadWavLayout): where every chunk and the samples are.
// Neither shows anything: what the user is told of a failure is decided above.
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <optional>
#include <vector>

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
  // Bytes of sample data: the data chunk's declared size, or where that size says nothing of its
  // end (see dataToEnd) everything to the end of the file in whole blocks.
  quint64 dataSize = 0;
  bool dataToEnd = false;
  bool rf64 = false;  // the file is RF64: its sizes are 64 bits, in its ds64 chunk
  int subFormatTag = 0;     // WAVE_FORMAT_EXTENSIBLE: the sub-format's tag; 0 when unknown or not extensible
  int samplesPerBlock = 0;  // a block-coded format's frames per block (GSM 6.10, ADPCM), 0 when not given
  // The "fact" chunk's count of frames, where one comes before the walk has "fmt " and "data".
  std::optional<quint32> factSampleCount;
};

// The checks of the walk, in the order they are made; None when the file passed them all.
enum class WavHeaderError {
  None,
  Open,         // the file cannot be opened for reading
  RiffDescend,  // no complete chunk head at the start of the file, or an RF64 file without a
                // whole ds64 chunk first, or whose ds64 RIFF size runs past the file
  NotRiff,      // the first chunk is not "RIFF" (or "RF64")
  NotWave,      // its form type is not "WAVE"
  FmtDescend,   // no complete subchunk head after the form type (and RF64's ds64 chunk)
  NotFmt,       // no "fmt " subchunk, in any place before a data chunk that runs to the file's end
  ShortHeader,  // fewer than 14 header bytes before the end of the file
  NoBits,       // fewer than 2 bytes left for nBitsPerSample
  NoData,       // no "data" subchunk inside the RIFF chunk
  DataSearch,   // the file could not be read while searching for "data", held too many chunks,
                // or an RF64 data chunk runs past the file
};

// The most chunk heads a walk reads, so that it stays short however large the file.
inline constexpr int kMaxChunkHeads = 1 << 20;

// How far a data chunk reaches, decided alike for every reader: a chunk whose 32-bit size says
// nothing of its end runs to the end of the file. Writers leave such sizes when they stream or
// are killed before they finish the file: 0xFFFFFFFF, a size past the end (SoX's running guess),
// or 0 in a RIFF chunk whose own size ends at or before the data's first byte, or past the file's
// end (libsndfile and parecord: the sizes written before any sound). A 0 that the RIFF size
// contradicts, because it covers chunks after the data's head, is an empty data chunk; so is the
// 0 of a file that ends at the data's head.
// The data's body starts at bodyAt; riffEnd is where the RIFF chunk ends by its declared size.
struct DataExtent {
  qint64 bytes = 0;    // whole blocks of blockAlign (when positive) where it runs to the end
  bool toEnd = false;  // the declared size said nothing; no chunk follows
};
DataExtent DataChunkExtent(uint32_t declaredSize, qint64 bodyAt, qint64 fileSize, qint64 riffEnd, int blockAlign);

// Walks the RIFF structure of an open device. Reads nothing past its end, trusts no size it
// finds, and passes over each chunk at most once. Its chunks may come in any order; the first
// "fmt " and "data" count, and the walk ends once it has both. Fills info only on None. RF64
// files are read with the sizes of their ds64 chunk, which must fit the file: a 32-bit size is
// read as DataChunkExtent says, a 64-bit one past the file's end is refused.
WavHeaderError WalkWavHeader(QIODevice& in, WavHeaderInfo& info);

// What stands at a path: a regular file that opens for reading, nothing at all, or something
// that is there but cannot be read as a file (a folder, a pipe, a file without read permission).
enum class WavFileAccess { Readable, Missing, Unreadable };
WavFileAccess ProbeWavFile(const QString& path);

// Why a file was refused before anything used it, as the checks tell it: where it is (missing, or
// no regular file that can be read), or the check of its header it failed.
struct WavFileRefusal {
  WavFileAccess access = WavFileAccess::Readable;
  WavHeaderError header = WavHeaderError::None;
  bool refused() const { return access != WavFileAccess::Readable || header != WavHeaderError::None; }
};

// Opens path, walks it and closes it again on every path; Open when it cannot be opened as a
// regular file.
WavHeaderError ReadWavFileHeader(const QString& path, WavHeaderInfo& info);

// Where things are in a RIFF WAVE or RF64 file, read from its chunk headers only (the sample data
// is never read), bounded by the file's real size: a chunk that claims more than the file holds is
// cut to what is there, the data chunk's extent is DataChunkExtent's, but RF64 sizes past the
// file's end are refused.
struct WavChunk {
  char id[4];
  qint64 offset = 0;  // of the chunk's 8-byte header
  qint64 size = 0;    // body bytes really in the file
  bool whole = true;  // the file holds all the bytes the chunk declares
};

struct WavLayout {
  QByteArray fmt;  // the "fmt " chunk's body
  int formatTag = 0;  // for WAVE_FORMAT_EXTENSIBLE, the sub-format's tag (0xFFFE when unknown)
  int channels = 0;
  int rate = 0;
  int blockAlign = 0;
  int bitsPerSample = 0;
  qint64 dataOffset = 0;  // first byte of the samples
  qint64 dataBytes = 0;   // whole frames only
  bool dataIsLast = false;  // nothing follows the data chunk (its pad byte aside)
  bool dataSizeExact = false;  // the header's data size is what the file holds
  bool dataToEnd = false;  // the header's data size said nothing: the samples run to the file's end
  bool rf64 = false;  // an RF64 file: its ds64 chunk is in chunks, first
  qint64 chunksEnd = 0;  // where the RIFF chunk's contents end: what follows is no chunk of it
  std::vector<WavChunk> chunks;  // in file order, "fmt " and "data" included

  bool isIntegerPcm() const;
  // 32-bit IEEE float (tag 3, or extensible with that sub-format), 4 bytes a sample.
  bool isFloat32() const;
  // Samples the device keeps as stored bytes and plays, records, meters, summarises and cuts as
  // they are: integer PCM or 32-bit float. Others (64-bit float among them) go through the decoder.
  bool isNativeContent() const { return isIntegerPcm() || isFloat32(); }
  // The "fmt " chunk gives channels, a rate and a block size: the device can take the file apart.
  bool usable() const { return fmt.size() >= 16 && channels > 0 && rate > 0 && blockAlign > 0; }
  qint64 frames() const { return blockAlign > 0 ? dataBytes / blockAlign : 0; }
};

// Reads the layout of fd (size bytes long). False when it is no WAV file the device can take
// apart: no RIFF WAVE or RF64 WAVE form, no usable "fmt " or "data" chunk, ds64 sizes that do not
// fit the file, or more chunks than the walk reads.
bool ReadWavLayout(int fd, qint64 size, WavLayout& out);
// The same walk, telling a refused file's failure as the checks of WalkWavHeader name it, so that
// the one walk of an open serves the device and the message alike. None also for a file whose
// structure reads but whose "fmt " the device cannot use (out.usable() is then false).
WavHeaderError WalkWavLayout(int fd, qint64 size, WavLayout& out);
