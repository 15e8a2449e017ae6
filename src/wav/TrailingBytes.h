// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What follows a WAV file's RIFF chunk. Taggers append an ID3 tag there (ID3v1's 128 bytes at the
// very end, or an ID3v2 tag), and some writers put chunks there (a "LIST" outside the RIFF
// chunk): those belong to the file and an edit keeps them after its new RIFF chunk. Other bytes
// there are what a cut in place that was cut short leaves behind the data, the old sound, which
// no reader sees and an edit drops.
#include <QtGlobal>

struct TrailingBytes {
  qint64 offset = 0;  // of the first byte to keep
  qint64 bytes = 0;   // to the end of the file; 0 when nothing is kept
  bool id3v1Only = false;  // they are an ID3v1 tag alone, which is found at the end whatever precedes it
};

// The bytes of fd (size bytes long) from chunksEnd on, where the RIFF chunk's contents end, that
// are worth keeping: from chunksEnd when they are chunks (each id letters, digits, blanks, '_' or
// '-', each inside the file) up to the end or to an ID3v1 tag there, or an ID3v2 tag; else an
// ID3v1 tag at the end alone; else nothing. A read that fails keeps nothing.
TrailingBytes FindTrailingBytes(int fd, qint64 chunksEnd, qint64 size);
