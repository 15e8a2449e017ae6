// SPDX-License-Identifier: GPL-3.0-or-later
#include "wav/ChunkEdits.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "wav/LittleEndian.h"

FrameMap::FrameMap(qint64 oldFrames, qint64 newFrames, std::vector<KeptRun> runs)
    : oldFrames_(oldFrames), newFrames_(newFrames) {
  std::erase_if(runs, [](const KeptRun& r) { return r.frames <= 0; });
  std::sort(runs.begin(), runs.end(), [](const KeptRun& a, const KeptRun& b) { return a.oldStart < b.oldStart; });
  for (const KeptRun& r : runs) {
    if (!runs_.empty()) {
      KeptRun& last = runs_.back();
      if (last.oldStart + last.frames == r.oldStart && last.newStart + last.frames == r.newStart) {
        last.frames += r.frames;
        continue;
      }
    }
    runs_.push_back(r);
  }
}

FrameMap FrameMap::WithoutRange(qint64 oldFrames, qint64 from, qint64 to) {
  from = std::clamp<qint64>(from, 0, oldFrames);
  to = std::clamp<qint64>(to, from, oldFrames);
  return FrameMap(oldFrames, oldFrames - (to - from), {{0, from, 0}, {to, oldFrames - to, from}});
}

bool FrameMap::isIdentity() const {
  if (oldFrames_ != newFrames_) return false;
  if (runs_.empty()) return oldFrames_ == 0;
  return runs_.size() == 1 && runs_[0].oldStart == 0 && runs_[0].newStart == 0 && runs_[0].frames == oldFrames_;
}

// The runs are sorted and apart: a frame is looked up in the last run starting at or before it,
// so that files with many points and many edits stay quick.
std::vector<KeptRun>::const_iterator FrameMap::runFrom(qint64 oldFrame) const {
  auto it = std::upper_bound(runs_.begin(), runs_.end(), oldFrame,
                             [](qint64 f, const KeptRun& r) { return f < r.oldStart; });
  return it == runs_.begin() ? it : it - 1;
}

std::optional<qint64> FrameMap::place(qint64 oldFrame) const {
  const auto r = runFrom(oldFrame);
  if (r == runs_.end() || oldFrame < r->oldStart) return std::nullopt;
  const qint64 end = r->oldStart + r->frames;
  if (oldFrame < end || (oldFrame == end && end == oldFrames_)) return r->newStart + (oldFrame - r->oldStart);
  return std::nullopt;
}

qint64 FrameMap::keptIn(qint64 from, qint64 to) const {
  qint64 n = 0;
  for (auto r = runFrom(from); r != runs_.end() && r->oldStart < to; ++r)
    n += std::max<qint64>(0, std::min(to, r->oldStart + r->frames) - std::max(from, r->oldStart));
  return n;
}

bool FrameMap::keptTogether(qint64 from, qint64 to) const {
  if (to <= from) return place(from).has_value();
  const auto r = runFrom(from);
  return r != runs_.end() && from >= r->oldStart && to <= r->oldStart + r->frames;
}

std::optional<qint64> FrameMap::oldPlaceOfFirst() const {
  if (newFrames_ <= 0) return std::nullopt;
  for (const KeptRun& r : runs_)
    if (r.newStart == 0) return r.oldStart;
  return std::nullopt;
}

namespace {

using le::Read32;
using le::Write32;

bool IsId(const char* p, const char (&id)[5]) { return std::memcmp(p, id, 4) == 0; }

// Frame positions in these chunks are 32 bits.
quint32 Clamp32(qint64 v) { return static_cast<quint32>(std::clamp<qint64>(v, 0, 0xFFFFFFFFLL)); }

// The frame of each cue id before the edit, and the ids that went.
struct CueFate {
  std::map<quint32, qint64> oldFrame;
  std::set<quint32> removed;
};

// "cue ": a count, then 24 bytes a point: id, position (in play order), the chunk and block it
// lies in, and its frame (dwSampleOffset). The position moves with the frame.
void EditCue(QByteArray& body, const FrameMap& map, CueFate& fate) {
  if (body.size() < 4) return;
  const quint32 count = Read32(body.constData());
  if (count > static_cast<quint64>(body.size() - 4) / 24) return;
  QByteArray out = body.left(4);
  quint32 kept = 0;
  for (quint32 i = 0; i < count; ++i) {
    QByteArray point = body.mid(4 + 24 * qsizetype{i}, 24);
    char* p = point.data();
    const quint32 id = Read32(p);
    const qint64 frame = Read32(p + 20);
    fate.oldFrame.try_emplace(id, frame);
    const std::optional<qint64> to = map.place(frame);
    if (!to) {
      fate.removed.insert(id);
      continue;
    }
    Write32(p + 4, Clamp32(qint64{Read32(p + 4)} + (*to - frame)));
    Write32(p + 20, Clamp32(*to));
    out += point;
    ++kept;
  }
  Write32(out.data(), kept);
  out += body.mid(4 + 24 * qsizetype{count});  // whatever a writer put after the points
  body = out;
}

// A region of length frames that starts at the frame of cue id, clipped to what was kept.
quint32 ClippedLength(const CueFate& fate, quint32 id, quint32 length, const FrameMap& map) {
  const auto it = fate.oldFrame.find(id);
  if (it == fate.oldFrame.end()) return length;
  return Clamp32(map.keptIn(it->second, it->second + length));
}

// "LIST" of type "adtl": "labl" and "note" (a cue id and a text) and "ltxt" (a cue id and a
// region's length, then its text's codes and the text).
void EditAssociatedData(QByteArray& body, const FrameMap& map, const CueFate& fate) {
  if (body.size() < 4 || !IsId(body.constData(), "adtl")) return;
  QByteArray out = body.left(4);
  qsizetype at = 4;
  while (at + 8 <= body.size()) {
    const quint32 size = Read32(body.constData() + at + 4);
    const qsizetype end = at + 8 + qsizetype{size} + (size & 1);
    if (qint64{size} > body.size() - at - 8) break;
    QByteArray sub = body.mid(at, std::min(end, body.size()) - at);
    const char* id = sub.constData();
    const bool aboutCue = IsId(id, "labl") || IsId(id, "note") || IsId(id, "ltxt");
    if (aboutCue && size >= 4 && fate.removed.count(Read32(id + 8))) {
      at = end;
      continue;
    }
    if (IsId(id, "ltxt") && size >= 8)
      Write32(sub.data() + 12, ClippedLength(fate, Read32(id + 8), Read32(id + 12), map));
    out += sub;
    at = end;
  }
  out += body.mid(at);  // a subchunk running past the list's end, left as it was
  body = out;
}

// "plst": a count, then 12 bytes an entry: cue id, length in frames, repeats.
void EditPlayList(QByteArray& body, const FrameMap& map, const CueFate& fate) {
  if (body.size() < 4) return;
  const quint32 count = Read32(body.constData());
  if (count > static_cast<quint64>(body.size() - 4) / 12) return;
  QByteArray out = body.left(4);
  quint32 kept = 0;
  for (quint32 i = 0; i < count; ++i) {
    QByteArray entry = body.mid(4 + 12 * qsizetype{i}, 12);
    const quint32 id = Read32(entry.constData());
    if (fate.removed.count(id)) continue;
    Write32(entry.data() + 4, ClippedLength(fate, id, Read32(entry.constData() + 4), map));
    out += entry;
    ++kept;
  }
  Write32(out.data(), kept);
  out += body.mid(4 + 12 * qsizetype{count});
  body = out;
}

// "smpl": 36 bytes of sampler data with the loop count at 28, then 24 bytes a loop: id, type,
// first and last frame (both played), fraction, play count; then the sampler's own bytes.
void EditSampler(QByteArray& body, const FrameMap& map) {
  if (body.size() < 36) return;
  const quint32 count = Read32(body.constData() + 28);
  if (count > static_cast<quint64>(body.size() - 36) / 24) return;
  QByteArray out = body.left(36);
  quint32 kept = 0;
  for (quint32 i = 0; i < count; ++i) {
    QByteArray loop = body.mid(36 + 24 * qsizetype{i}, 24);
    const qint64 first = Read32(loop.constData() + 8), last = Read32(loop.constData() + 12);
    if (!map.keptTogether(first, std::max(first, last) + 1)) continue;
    const qint64 to = *map.place(first);
    Write32(loop.data() + 8, Clamp32(to));
    Write32(loop.data() + 12, Clamp32(to + (last - first)));
    out += loop;
    ++kept;
  }
  Write32(out.data() + 28, kept);
  out += body.mid(36 + 24 * qsizetype{count});
  body = out;
}

// "bext": the 64-bit time reference at byte 338.
void EditBroadcast(QByteArray& body, const FrameMap& map) {
  constexpr qsizetype kTimeReference = 338;
  const std::optional<qint64> first = map.oldPlaceOfFirst();
  if (body.size() < kTimeReference + 8 || !first || *first == 0) return;
  char* p = body.data() + kTimeReference;
  le::Write64(p, le::Read64(p) + static_cast<quint64>(*first));
}

}  // namespace

bool SpeaksOfFrames(const char* id) {
  return IsId(id, "fact") || IsId(id, "cue ") || IsId(id, "LIST") || IsId(id, "plst") || IsId(id, "smpl") ||
         IsId(id, "bext");
}

void EditForFrames(std::vector<MetadataChunk>& chunks, const FrameMap& map) {
  if (map.isIdentity()) return;
  CueFate fate;
  for (MetadataChunk& c : chunks)
    if (IsId(c.id, "cue ")) EditCue(c.body, map, fate);
  for (MetadataChunk& c : chunks) {
    if (IsId(c.id, "fact") && c.body.size() >= 4) Write32(c.body.data(), Clamp32(map.newFrames()));
    else if (IsId(c.id, "LIST")) EditAssociatedData(c.body, map, fate);
    else if (IsId(c.id, "plst")) EditPlayList(c.body, map, fate);
    else if (IsId(c.id, "smpl")) EditSampler(c.body, map);
    else if (IsId(c.id, "bext")) EditBroadcast(c.body, map);
  }
}
