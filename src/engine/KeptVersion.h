// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A version of a file that a save replaced, kept on disk so that it can be put back: the whole
// replaced file linked under a hidden name in its own folder (a save that wrote a new file), or,
// for a tail cut made in place, the bytes that cut overwrote and the tail it truncated. What it
// keeps is removed when it is destroyed; what a killed process kept is removed by the next start
// (RemoveKeptVersionsOfEndedProcesses), found through a record of each kept file in the user's
// state folder (KeptRecord.h). It also holds the summary of the version it keeps, where that was
// finished, so that putting it back reads nothing again.
#include <QtGlobal>
#include <memory>

class KeptVersion {
 public:
  KeptVersion();
  ~KeptVersion();  // removes what it keeps, and its record
  KeptVersion(const KeptVersion&) = delete;
  KeptVersion& operator=(const KeptVersion&) = delete;

  // The disk space it holds, in bytes.
  qint64 bytesKept() const;

  struct Impl;  // Keeping.h
  std::unique_ptr<Impl> d_;
};

// What WaveDevice::saveKeeping kept of the file it replaced.
struct KeepOutcome {
  std::unique_ptr<KeptVersion> kept;  // null where nothing could be kept
  bool noRoom = false;                // the disk could not hold it: the save went ahead without it
};

// Removes what processes of this user that have ended kept and did not remove (a killed program's
// undo data). Called once at start; never touches what a living process keeps.
void RemoveKeptVersionsOfEndedProcesses();
