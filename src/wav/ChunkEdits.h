// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the chunks that speak of sample frames follow an edit of the sound: the "fact" frame count,
// "cue " points with their "LIST"/"adtl" labels, notes and labelled regions and the "plst" play
// list, "smpl" loops, and the Broadcast WAV "bext" time reference. Pure functions over chunk
// bodies: where the bytes come from and go to is the save's business.
//
// The rules:
// - a point (a cue point) whose frame was removed goes, with every label, note, region and play
//   list entry of its id; a kept one moves with its frame. A point at the old end stays at the
//   end while the last frame is kept; a point past the old end points at nothing and goes;
// - a region (an "ltxt" length, a "plst" length) is clipped to the frames of it that were kept;
// - a loop ("smpl") is kept only when all its frames were kept and still follow one another: a
//   loop's ends are chosen so that the jump from its end back to its start is seamless, and a loop
//   clipped or with other sound inside would play a click on every pass, so it goes instead;
// - "fact" holds the new frame count;
// - "bext" counts the samples from midnight to the first frame: when the new first frame is an old
//   one, the time reference moves by that frame's old place (a head cut of N frames adds N).
// A body that is too short for what it declares is left as it is.
#include <QByteArray>
#include <QtGlobal>
#include <optional>
#include <vector>

// Old frames [oldStart, oldStart + frames) of the sound, now at newStart.
struct KeptRun {
  qint64 oldStart = 0;
  qint64 frames = 0;
  qint64 newStart = 0;
};

// Where the frames of the old sound went in the new one.
class FrameMap {
 public:
  // runs: the kept stretches of the old sound, in any order, not overlapping.
  FrameMap(qint64 oldFrames, qint64 newFrames, std::vector<KeptRun> runs);
  // The old sound without its frames [from, to).
  static FrameMap WithoutRange(qint64 oldFrames, qint64 from, qint64 to);

  qint64 oldFrames() const { return oldFrames_; }
  qint64 newFrames() const { return newFrames_; }
  // Nothing moved and nothing went.
  bool isIdentity() const;
  // Where old frame went; none when it was removed. The old end (oldFrames) is a place too.
  std::optional<qint64> place(qint64 oldFrame) const;
  // How many of the old frames [from, to) were kept.
  qint64 keptIn(qint64 from, qint64 to) const;
  // Whether all old frames [from, to) were kept and still follow one another.
  bool keptTogether(qint64 from, qint64 to) const;
  // The old place of the new first frame, when it is an old frame.
  std::optional<qint64> oldPlaceOfFirst() const;

 private:
  std::vector<KeptRun>::const_iterator runFrom(qint64 oldFrame) const;
  qint64 oldFrames_;
  qint64 newFrames_;
  std::vector<KeptRun> runs_;  // by oldStart, neighbours in both old and new joined
};

// Whether the body of a chunk with this id may change with the frames (and so must be read).
bool SpeaksOfFrames(const char* id);

struct MetadataChunk {
  char id[4];
  QByteArray body;
};

// Rewrites, in place, the bodies of the chunks that speak of frames; the others stay as they are.
// The chunks are all of a file's chunks whose bodies may change, in file order: cue ids removed in
// its "cue " chunk are looked up in its "LIST"/"adtl" and "plst" chunks.
void EditForFrames(std::vector<MetadataChunk>& chunks, const FrameMap& map);
