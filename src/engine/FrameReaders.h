// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sources a play reads from: the device's segments (integer PCM or 32-bit float, as stored) or a file that
// libsndfile decodes to 32-bit float frames.
#include <QString>
#include <memory>

#include "engine/Content.h"
#include "engine/PlaybackSession.h"

// Reads the content from frame start on, in its stored bytes; a read past its end fails.
std::unique_ptr<FrameReader> MakeContentReader(Content content, qint64 start);
// Reads a decoded file from frame start on; null when libsndfile cannot open it.
std::unique_ptr<FrameReader> MakeDecodedReader(const QString& path, qint64 start);

struct DecodedInfo {
  int rate = 0;
  int channels = 0;
  qint64 frames = 0;
};
// Whether libsndfile can decode path, and what it holds.
bool ProbeDecodable(const QString& path, DecodedInfo& info);
