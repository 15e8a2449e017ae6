#pragma once
// Where things are in a RIFF WAVE file, read from its chunk headers only (the sample data is never
// read), bounded by the file's real size: a chunk that claims more than the file holds is cut to
// what is there. Also the header of the take files and of saved files.
#include <QByteArray>
#include <QtGlobal>
#include <vector>

struct WavChunk {
  char id[4];
  qint64 offset = 0;  // of the chunk's 8-byte header
  qint64 size = 0;    // body bytes really in the file
  bool whole = true;  // the file holds all the bytes the chunk declares
};

struct WavLayout {
  QByteArray fmt;  // the "fmt " chunk's body
  int formatTag = 0;  // for WAVE_FORMAT_EXTENSIBLE, the sub-format's tag
  int channels = 0;
  int rate = 0;
  int blockAlign = 0;
  int bitsPerSample = 0;
  qint64 dataOffset = 0;  // first byte of the samples
  qint64 dataBytes = 0;   // whole frames only
  bool dataIsLast = false;  // nothing follows the data chunk (its pad byte aside)
  bool dataSizeExact = false;  // the header's data size is what the file holds
  std::vector<WavChunk> chunks;  // in file order, "fmt " and "data" included

  bool isIntegerPcm() const;
  qint64 frames() const { return blockAlign > 0 ? dataBytes / blockAlign : 0; }
};

// Reads the layout of fd (size bytes long). Returns 0 or an mci:: code.
int ReadWavLayout(int fd, qint64 size, WavLayout& out);

// The RIFF data size limit of one file: RIFF sizes are 32 bits.
inline constexpr qint64 kRiffMax = 0xFFFFFFFFLL;

// "RIFF" size "WAVE" "fmt " chunk "data" header, for a file holding only those two chunks.
QByteArray SimpleWavHeader(const QByteArray& fmt, qint64 dataBytes);
// Writes v little-endian into 4 bytes at p.
void PutLe32(char* p, quint32 v);
