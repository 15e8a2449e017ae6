// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a save writes of the opened file besides its format and its sound: the chunks whose bodies
// speak of frames ("fact", "cue ", "LIST"/"adtl", "plst", "smpl", "bext") rewritten for where the
// content put the opened file's frames, and the bytes after its RIFF chunk that are kept after the
// new one. Only chunk heads and these chunks' bodies are read, never the sound.
#include <QByteArray>
#include <optional>
#include <vector>

#include "engine/Content.h"
#include "engine/DeviceError.h"
#include "wav/ChunkEdits.h"
#include "wav/RiffReader.h"
#include "wav/TrailingBytes.h"

struct SavedChunks {
  // For each chunk of the layout, in order: the body to write where it differs from the file's.
  std::vector<std::optional<QByteArray>> bodies;
  TrailingBytes trailing;
};

// Where the content put the frames of the opened file (oldFrames long).
FrameMap FrameMapOf(const Content& content, const SourceFile& opened, qint64 oldFrames);

// Reads what the save of content needs from the opened file. None, or the error when it cannot be read.
DeviceError PlanSavedChunks(const WavLayout& w, const SourceFile& opened, const Content& content, SavedChunks& out);

// Whether a tail cut can patch the opened file in place: every rewritten chunk lies before the
// samples and keeps its place, shrunk chunks leaving room for a "JUNK" chunk behind them; and
// the kept trailing bytes are an ID3v1 tag alone, which fits between newEnd (where the RIFF chunk
// will end) and where it is now.
bool FitsInPlace(const WavLayout& w, const SavedChunks& saved, qint64 newEnd);

// Writes the rewritten chunks into the opened file (fd) and into header, its bytes up to the
// samples. A shrunk chunk's new body and the "JUNK" chunk behind it are written before its
// smaller size, so that the file is whole at every step; chunks of unchanged size change in header
// only, for the caller's one write of it with the new sizes. None, or the error.
DeviceError PatchChunksInPlace(int fd, QByteArray& header, const WavLayout& w, const SavedChunks& saved);
