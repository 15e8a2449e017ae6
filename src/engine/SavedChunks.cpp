// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/SavedChunks.h"

#include <cerrno>
#include <cstring>

#include "engine/DeviceError.h"
#include "engine/TakeFile.h"
#include "platform/PosixFile.h"
#include "wav/LittleEndian.h"
#include "wav/WavWriter.h"

namespace {
// A chunk larger than this is copied as it is: none of these chunks is near it in a real file.
constexpr qint64 kMaxEditedBody = 16 << 20;

qint64 Padded(qint64 n) { return n + (n & 1); }

bool MayEdit(const WavChunk& c) { return c.whole && c.size <= kMaxEditedBody && SpeaksOfFrames(c.id); }
}  // namespace

// Segments from the opened file become runs of old start, length and new start. Segments from
// other sources only advance the new position, so the frames after them still map right. With
// 4-byte frames and data at byte 44, a segment at byte 444 starts at old frame 100.
FrameMap FrameMapOf(const Content& content, const SourceFile& opened, qint64 oldFrames) {
  std::vector<KeptRun> runs;
  qint64 at = 0;
  for (const Segment& s : content.segments()) {
    if (s.source.get() == &opened)
      runs.push_back({(s.byteOffset - opened.dataOffset) / content.blockAlign(), s.frames, at});
    at += s.frames;
  }
  return FrameMap(oldFrames, at, std::move(runs));
}

// Leaves a body unset where the chunk is to be copied unchanged, so bodies runs parallel to
// w.chunks and callers index both alike.
DeviceError PlanSavedChunks(const WavLayout& w, const SourceFile& opened, const Content& content, SavedChunks& out) {
  out = SavedChunks{};
  out.bodies.resize(w.chunks.size());
  const int fd = opened.fd.get();
  const FrameMap map = FrameMapOf(content, opened, w.frames());
  std::vector<MetadataChunk> edited;
  std::vector<size_t> index;
  if (!map.isIdentity()) {
    for (size_t i = 0; i < w.chunks.size(); ++i) {
      const WavChunk& c = w.chunks[i];
      if (!MayEdit(c)) continue;
      MetadataChunk m;
      std::memcpy(m.id, c.id, 4);
      m.body.resize(static_cast<qsizetype>(c.size));
      // Of a "LIST", only the associated data's is read whole.
      const qint64 first = std::memcmp(c.id, "LIST", 4) == 0 ? std::min<qint64>(4, c.size) : c.size;
      if (!PreadAll(fd, m.body.data(), static_cast<size_t>(first), static_cast<off_t>(c.offset + 8)))
        return WriteErrorCode(errno);
      if (first < c.size) {
        if (std::memcmp(m.body.constData(), "adtl", 4) != 0) continue;
        if (!PreadAll(fd, m.body.data() + first, static_cast<size_t>(c.size - first), static_cast<off_t>(c.offset + 8 + first)))
          return WriteErrorCode(errno);
      }
      edited.push_back(std::move(m));
      // Skipped chunks make positions in edited differ from those in w.chunks; index leads back
      // from one to the other, which relies on the edit keeping count and order.
      index.push_back(i);
    }
    std::vector<MetadataChunk> before = edited;
    EditForFrames(edited, map);
    for (size_t k = 0; k < edited.size(); ++k)
      if (edited[k].body != before[k].body) out.bodies[index[k]] = std::move(edited[k].body);
  }
  out.trailing = FindTrailingBytes(fd, w.chunksEnd, FileSize(fd));
  return DeviceError::None;
}

bool FitsInPlace(const WavLayout& w, const SavedChunks& saved, qint64 newEnd) {
  for (size_t i = 0; i < w.chunks.size(); ++i) {
    if (!saved.bodies[i]) continue;
    const WavChunk& c = w.chunks[i];
    const qint64 freed = Padded(c.size) - Padded(saved.bodies[i]->size());
    // The chunk must lie wholly before the data chunk's head, within the header the cut rewrites.
    // Freed room must be none or enough for a "JUNK" head: 100 bytes shrinking to 91 pad to 92 and
    // free 8, an empty "JUNK"; shrinking to 94 frees 6, which nothing can fill.
    if (c.offset + 8 + Padded(c.size) > w.dataOffset - 8 || freed < 0 || (freed > 0 && freed < 8)) return false;
  }
  const TrailingBytes& t = saved.trailing;
  // The tag's new place must end before its old one begins, so that the old copy stays intact
  // until the file is truncated.
  return t.bytes == 0 || (t.id3v1Only && newEnd + t.bytes <= t.offset);
}

// Needs a layout that FitsInPlace accepted, else the copies below could overrun span or header.
DeviceError PatchChunksInPlace(int fd, QByteArray& header, const WavLayout& w, const SavedChunks& saved) {
  for (size_t i = 0; i < w.chunks.size(); ++i) {
    if (!saved.bodies[i]) continue;
    const WavChunk& c = w.chunks[i];
    const QByteArray& body = *saved.bodies[i];
    char* head = header.data() + c.offset;
    // The chunk's old place after its head: the new body, its pad byte, and a "JUNK" chunk over the rest.
    const qint64 place = Padded(c.size);
    QByteArray span(static_cast<qsizetype>(place), '\0');
    std::memcpy(span.data(), body.constData(), static_cast<size_t>(body.size()));
    const qint64 freed = place - Padded(body.size());
    if (freed > 0) PutChunkHead(span.data() + Padded(body.size()), "JUNK", static_cast<quint32>(freed - 8));
    std::memcpy(head + 8, span.constData(), static_cast<size_t>(span.size()));
    le::Write32(head + 4, static_cast<quint32>(body.size()));
    if (freed == 0) continue;  // written with the header
    // The body and its "JUNK" go first: until the size follows, the old size still spans the whole
    // place, and a reader finds the next chunk either way.
    if (!PwriteAll(fd, span.constData(), static_cast<size_t>(span.size()), static_cast<off_t>(c.offset + 8)) ||
        !PwriteAll(fd, head + 4, 4, static_cast<off_t>(c.offset + 4)))
      return WriteErrorCode(errno);
  }
  return DeviceError::None;
}
