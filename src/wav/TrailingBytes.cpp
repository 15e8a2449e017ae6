// SPDX-License-Identifier: GPL-3.0-or-later
#include "wav/TrailingBytes.h"

#include <cctype>
#include <cstring>

#include "platform/PosixFile.h"
#include "wav/LittleEndian.h"

namespace {
constexpr qint64 kId3v1 = 128;
constexpr int kMaxHeads = 1024;  // the walk over what follows stays short whatever is there

bool IsId3v1At(int fd, qint64 at) {
  char tag[3];
  return PreadAll(fd, tag, 3, static_cast<off_t>(at)) && std::memcmp(tag, "TAG", 3) == 0;
}

bool IsChunkId(const char* p) {
  for (int i = 0; i < 4; ++i) {
    const auto c = static_cast<unsigned char>(p[i]);
    if (!std::isalnum(c) && c != ' ' && c != '_' && c != '-') return false;
  }
  return p[0] != ' ';
}

// Chunks from at on, reaching the end of the file or an ID3v1 tag there.
bool ChunksToTheEnd(int fd, qint64 at, qint64 size, bool tagAtEnd) {
  const qint64 end = tagAtEnd ? size - kId3v1 : size;
  for (int heads = 0; at < end && heads < kMaxHeads; ++heads) {
    char head[8];
    if (at + 8 > end || !PreadAll(fd, head, 8, static_cast<off_t>(at)) || !IsChunkId(head)) return false;
    const qint64 body = le::Read32(head + 4);
    if (body > end - at - 8) return false;
    at += 8 + body;
    if ((body & 1) && at < end) ++at;  // the pad byte, which a last chunk may lack
  }
  return at == end;
}

// An ID3v2 head: "ID3", version, flags, and a size of four 7-bit bytes that fits the file.
bool IsId3v2At(int fd, qint64 at, qint64 size) {
  unsigned char h[10];
  if (size - at < 10 || !PreadAll(fd, h, 10, static_cast<off_t>(at)) || std::memcmp(h, "ID3", 3) != 0) return false;
  if (h[3] < 2 || h[3] > 4 || (h[6] | h[7] | h[8] | h[9]) & 0x80) return false;
  const qint64 body = qint64{h[6]} << 21 | qint64{h[7]} << 14 | qint64{h[8]} << 7 | h[9];
  return 10 + body <= size - at;
}
}  // namespace

TrailingBytes FindTrailingBytes(int fd, qint64 chunksEnd, qint64 size) {
  if (chunksEnd >= size) return {size, 0};
  const bool tagAtEnd = size - chunksEnd >= kId3v1 && IsId3v1At(fd, size - kId3v1);
  if (IsId3v2At(fd, chunksEnd, size) || ChunksToTheEnd(fd, chunksEnd, size, tagAtEnd))
    return {chunksEnd, size - chunksEnd, tagAtEnd && size - chunksEnd == kId3v1};
  if (tagAtEnd) return {size - kId3v1, kId3v1, true};
  return {size, 0};
}
