// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the device holds: an ordered list of segments, each a run of whole frames in one source
// file (the opened file's data chunk or a take file). Edits change the list, never the files.
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/PosixFile.h"

struct SourceFile {
  QString path;
  Fd fd;  // open for reading
  bool take = false;  // a take file of the temporary folder, deleted when no longer needed
  qint64 dataOffset = 0;
};

struct Segment {
  std::shared_ptr<const SourceFile> source;
  qint64 byteOffset = 0;  // of the segment's first frame in the source
  qint64 frames = 0;
};

class Content {
 public:
  explicit Content(int blockAlign = 1) : blockAlign_(blockAlign) {}
  int blockAlign() const { return blockAlign_; }
  qint64 frames() const;
  const std::vector<Segment>& segments() const { return segments_; }

  void append(Segment s);
  // Inserts s before frame at (0..frames()).
  void insert(qint64 at, Segment s);
  // Removes frames [from, to).
  void erase(qint64 from, qint64 to);
  // Calls fn for each run of bytes of frames [from, from + count), in order.
  bool forEachRun(qint64 from, qint64 count,
                  const std::function<bool(const SourceFile&, qint64 byteOffset, qint64 bytes)>& fn) const;

 private:
  void splitAt(qint64 frame);  // makes frame a segment boundary
  int blockAlign_;
  std::vector<Segment> segments_;
};
