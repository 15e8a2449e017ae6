// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a save keeps the version of the file it replaces, and how that version is swapped back
// (KeptVersion.h). Two kinds:
// - a save that writes a new file links the old one under a hidden name in its folder before the
//   rename over it (no copy); the swap links the current file under a new hidden name and renames
//   the kept one over the path;
// - a tail cut in place first copies aside, into a hidden file, the bytes it overwrites (the
//   header, patched chunks included) and the tail it truncates; the swap writes the tail and the
//   header back and restores the old size, or again the cut's few bytes and the truncation. The
//   copy stays for the version's life, so that each step costs at most the removed part.
// A swap restores the modification time each version had, so that a file is the same version at
// every step of undo and redo.
#include <QByteArray>
#include <QString>
#include <memory>

#include "engine/Content.h"
#include "engine/DeviceError.h"
#include "engine/FileIdentity.h"
#include "engine/KeptRecord.h"
#include "engine/KeptVersion.h"

class WaveSummary;

struct KeptVersion::Impl {
  enum class Kind { WholeFile, CutInPlace };
  ~Impl();

  Kind kind = Kind::WholeFile;
  QString target;          // the file it is a version of (no symbolic link)
  KeptFile file;           // the whole kept file, or the copy aside of a cut in place
  Fd copy;                 // the copy aside, open
  KeptRecord record;
  FileIdentity expected;   // the file at target it swaps with, as the device holds it
  std::shared_ptr<const WaveSummary> summary;  // of the version it keeps, where known
  qint64 bytes = 0;

  // A cut in place: the copy aside holds the old header at 0 and the old bytes from tailFrom to
  // longSize at tailAt (which sits in its page as tailFrom does, for the kernel's copy).
  qint64 headerBytes = 0, tailFrom = 0, tailAt = 0, longSize = 0, shortSize = 0;
  qint64 longModified = 0, shortModified = 0;  // ns
  QByteArray cutHeader, cutTail;  // what the cut wrote: its header and its bytes from tailFrom on
  bool cutOnDisk = false;
};

// Links the opened file, still at target, under a hidden name before a save renames over it.
// Sets out.kept, or out.noRoom where it cannot be kept.
void KeepWholeFile(const SourceFile& opened, const QString& target, KeepOutcome& out);

// Before a tail cut in place of opened (at target) that leaves its first headerBytes and the bytes
// from tailFrom on rewritten and the file cutSize long: copies them aside. Sets out.kept, or
// out.noRoom where they cannot be copied aside.
void KeepBeforeCut(const SourceFile& opened, const QString& target, qint64 headerBytes, qint64 tailFrom,
                   qint64 cutSize, KeepOutcome& out);
// After that cut, which returned cutError: where it succeeded, reads what it wrote into the version
// (or drops the version where that cannot be read); where it failed, puts the file back as it was
// and drops the version. Returns cutError.
DeviceError FinishCut(KeepOutcome& out, DeviceError cutError);

// Whether version may be swapped with the file now at target, which the device holds as opened.
bool BelongsTo(const KeptVersion::Impl& version, const QString& target, const FileIdentity& opened);
// Swaps version with the file at target. None, or the error with the file and version as they were.
DeviceError SwapWithFile(KeptVersion::Impl& version);
