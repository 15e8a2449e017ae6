// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing the device's content to a WAV file so that a crash or a full disk leaves either the old
// target or the new one: a new file beside the target (unnamed while it is written, where the file
// system allows), flushed, then renamed over it. A save into the opened file on a file system that
// shares extents shares the kept sound's blocks instead of copying them (SharedExtents.h), its
// data chunk placed behind a "JUNK" chunk to line them up. Every save also removes what saves of processes
// that died left in the target's folder. Two cases
// need no copy: a tail cut of the opened file saved in place (sizes rewritten, then truncated),
// and one whole take on the target's filesystem (the take is renamed). A file written or cut is
// plain RIFF when it fits in 4 GiB, else RF64. The opened file's other chunks are kept, those that
// speak of frames rewritten for the content, and so are the tags and chunks after its RIFF chunk.
#include <QString>
#include <functional>

#include "engine/Content.h"
#include "engine/DeviceError.h"
#include "engine/KeptVersion.h"
#include "wav/RiffReader.h"

struct SaveJob {
  const WavLayout& layout;     // format and chunks of the opened file
  const SourceFile& opened;    // the opened file: the chunks other than "fmt " and "data" come from it
  const Content& content;
  QString target;
  std::function<void(int)> progress;  // percent
  // Where set, a copied data chunk goes through a buffer and this sees its bytes, in order, at
  // their offsets from the data's start (gaps are holes). Not called for a cut in place or a renamed
  // take; where blocks are shared (SaveOutcome::dataShared) it sees only the bytes copied around them.
  std::function<void(qint64 offset, const char* data, qint64 bytes)> dataTap = {};
  // Where set (a save into the opened file), the version the save replaces is kept in it
  // (Keeping.h): linked under a hidden name before the rename over it, or for a cut in place the
  // bytes it overwrites and the tail it truncates copied aside first.
  KeepOutcome* keep = nullptr;
};

struct SaveOutcome {
  DeviceError error = DeviceError::None;
  bool takeRenamed = false;  // the single take became the target
  bool dataCopied = false;   // the data chunk was copied whole (through dataTap where set)
  bool dataShared = false;   // some of its blocks are shared with the file they come from
};

SaveOutcome SaveContent(const SaveJob& job);
// Whether a save of this layout writes a "fact" chunk the opened file lacks: float samples carry
// their frame count in one, which other programs' files may leave out. It goes right after "fmt ".
bool SaveAddsFact(const WavLayout& layout);
// Copies the whole opened file to target the same safe way (formats the device does not edit).
DeviceError SaveFileCopy(const SourceFile& opened, const QString& target);
// Whether a and b name the same file.
bool SameFile(const QString& a, int fdB);
