// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The header bytes of the WAV files the program writes (a take, a save, the empty file a new
// recording starts from) and the patch of their sizes as the data grows or shrinks.
//
// A file whose RIFF size fits in 32 bits is a plain RIFF WAVE. A larger one is RF64 (EBU Tech
// 3306): form "RF64", a "ds64" chunk right after "WAVE" holding the RIFF size, the data size and
// the sample count in 64 bits, and the 32-bit RIFF and data sizes set to 0xFFFFFFFF. A file that
// may grow past 4 GiB keeps a "JUNK" chunk of the ds64 chunk's size in that place, so that it
// turns into RF64 in place by a rewrite of its first chunk heads.
#include <QByteArray>
#include <QtGlobal>

// The largest RIFF or chunk size: RIFF sizes are 32 bits.
inline constexpr qint64 kRiffMax = 0xFFFFFFFFLL;
// The ds64 chunk's body without a table: three 64-bit sizes and the table's length.
inline constexpr qint64 kDs64Body = 28;

// Whether a "fmt " body is of IEEE float samples: tag 3, or WAVE_FORMAT_EXTENSIBLE of the
// KSDATAFORMAT_SUBTYPE_IEEE_FLOAT sub-format.
bool FmtIsFloat(const QByteArray& fmt);

// "RIFF" size "WAVE" "fmt " chunk "data" header, for a file holding only those two chunks, and for
// float samples (FmtIsFloat) a "fact" chunk of the frame count between them, as the format asks.
QByteArray SimpleWavHeader(const QByteArray& fmt, qint64 dataBytes);
// The same for no data yet, with the "JUNK" chunk that leaves room for a ds64 chunk after "WAVE".
QByteArray GrowableWavHeader(const QByteArray& fmt);

// The head of a file up to its first chunk after the form type and the ds64 chunk: "RIFF" size
// "WAVE" while riffBytes fits in 32 bits, else "RF64" with a ds64 chunk, which riffBytes (counted
// without it) then grows by.
QByteArray WavFormHead(qint64 riffBytes, qint64 dataBytes, qint64 frames);

// Sets the sizes in header, the first headerBytes bytes of a file up to its samples, whose last
// eight are the data chunk's head. While riffBytes fits in 32 bits the header is a plain RIFF one;
// beyond, it is RF64, which needs a ds64 chunk, or a "JUNK" chunk of at least its size, right after
// the form type. A header with such a chunk switches form either way (a ds64 chunk becomes "JUNK"
// again when the sizes fit). A "fact" chunk in the header takes frames (clamped to 32 bits), so
// that a float file's frame count keeps in step with its data. False, the header unchanged, when
// the sizes need room it lacks.
bool SetWavSizes(char* header, qint64 headerBytes, qint64 riffBytes, qint64 dataBytes, qint64 frames);

// A chunk head (id and size) into 8 bytes at p.
void PutChunkHead(char* p, const char (&id)[5], quint32 size);
