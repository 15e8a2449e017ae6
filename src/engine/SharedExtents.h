// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A save's sound taken over from the file it comes from without copying it, where the file
// system shares extents (XFS with reflink, btrfs): the blocks that lie at the same place within
// their block in both files are shared, the bytes around them copied. The save lays its new file
// out for that with a "JUNK" chunk before the data chunk (AlignmentPad).
#include <QtGlobal>
#include <sys/types.h>

#include "platform/PosixFile.h"

// The bytes of a "JUNK" chunk (its head included) to put before the data chunk so that the data,
// at dataStart without it, starts at an offset congruent to sourceOffset modulo block: 0 where it
// does already, else at least the chunk's 8-byte head; -1 where no chunk can do it (an odd
// difference, as chunks start on even offsets).
qint64 AlignmentPad(qint64 dataStart, qint64 sourceOffset, qint64 block);

// Whether the first whole block of in within [inAt, inAt + n) can be shared into out at its place
// for a copy of that range to outAt (outAt - inAt a multiple of block): it is, and stays, shared.
bool ShareFirstBlock(int in, off_t inAt, int out, off_t outAt, off_t n, qint64 block);

// Puts n bytes of in at inAt into out at outAt, as CopyRange does, but shares the whole blocks that
// lie alike in both while `share` holds. A refused share turns `share` off and the rest is copied.
// Sets `shared` once a block is shared; the tap sees only the copied bytes.
bool ShareOrCopyRange(int in, off_t inAt, int out, off_t outAt, off_t n, qint64 block, bool& share, bool& shared,
                      const CopyTap& tap);

// The call that shares blocks (CloneRange), replaced by tests that make the kernel refuse part way.
using ShareCall = bool (*)(int in, off_t inAt, int out, off_t outAt, off_t n);
void SetShareCallForTest(ShareCall call);
