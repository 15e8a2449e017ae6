// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/SharedExtents.h"

#include <algorithm>

namespace {
// Moves a byte range between files by sharing whole blocks and copying what surrounds them.
// AlignmentPad gives the shift that makes the two offsets agree modulo the block size, without
// which nothing can be shared. Both sharing functions call through this one unlocked pointer, so
// it must not be swapped while a copy runs.
ShareCall g_share = CloneRange;

// The remainder of a negative a is negative in C++; adding m brings it into [0, m), so Mod(-100,
// 4096) is 3996.
qint64 Mod(qint64 a, qint64 m) { return ((a % m) + m) % m; }
}  // namespace

void SetShareCallForTest(ShareCall call) { g_share = call ? call : CloneRange; }

qint64 AlignmentPad(qint64 dataStart, qint64 sourceOffset, qint64 block) {
  const qint64 d = Mod(sourceOffset - dataStart, block);
  if (d & 1) return -1;
  if (d == 0) return 0;
  // A gap of 2 to 6 bytes cannot hold the chunk's head, so one more block is added: dataStart 44,
  // sourceOffset 48 and block 4096 give 4100.
  return d >= 8 ? d : d + block;
}

bool ShareFirstBlock(int in, off_t inAt, int out, off_t outAt, off_t n, qint64 block) {
  const qint64 first = (inAt + block - 1) / block * block;
  if (first + block > inAt + n) return false;
  return g_share(in, static_cast<off_t>(first), out, static_cast<off_t>(outAt + (first - inAt)), static_cast<off_t>(block));
}

bool ShareOrCopyRange(int in, off_t inAt, int out, off_t outAt, off_t n, qint64 block, bool& share, bool& shared,
                      const CopyTap& tap) {
  if (!share || Mod(outAt - inAt, block) != 0)
    return CopyRange(in, inAt, out, outAt, n, tap);
  // Bytes up to the next block boundary of in: 3192 for inAt 5000 and block 4096.
  const qint64 head = std::min<qint64>(n, Mod(-inAt, block));
  const qint64 whole = (n - head) / block * block;
  if (!CopyRange(in, inAt, out, outAt, static_cast<off_t>(head), tap)) return false;
  const off_t middle = static_cast<off_t>(inAt + head), middleOut = static_cast<off_t>(outAt + head);
  if (whole > 0) {
    if (g_share(in, middle, out, middleOut, static_cast<off_t>(whole))) {
      shared = true;
    } else {
      // The caller's flag is cleared, so later ranges passed with it skip the attempt.
      share = false;
      if (!CopyRange(in, middle, out, middleOut, static_cast<off_t>(whole), tap)) return false;
    }
  }
  const qint64 tail = n - head - whole;
  return CopyRange(in, static_cast<off_t>(middle + whole), out, static_cast<off_t>(middleOut + whole), static_cast<off_t>(tail), tap);
}
