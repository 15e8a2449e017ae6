#pragma once
// The header bytes of the WAV files the program writes (a take, a save, the empty file a new
// recording starts from) and the patch of their sizes as the data grows or shrinks.
#include <QByteArray>
#include <QtGlobal>

// The largest RIFF or chunk size: RIFF sizes are 32 bits.
inline constexpr qint64 kRiffMax = 0xFFFFFFFFLL;

// "RIFF" size "WAVE" "fmt " chunk "data" header, for a file holding only those two chunks.
QByteArray SimpleWavHeader(const QByteArray& fmt, qint64 dataBytes);

// Sets the two sizes in header, the first headerBytes bytes of a file up to its samples, whose
// last eight are the data chunk's head: the RIFF size at 4 and the data size just before the
// samples, each capped at kRiffMax.
void SetWavSizes(char* header, qint64 headerBytes, qint64 riffBytes, qint64 dataBytes);

// A chunk head (id and size) into 8 bytes at p.
void PutChunkHead(char* p, const char (&id)[5], quint32 size);
