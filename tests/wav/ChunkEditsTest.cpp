// SPDX-License-Identifier: GPL-3.0-or-later
// The chunks that speak of frames, rewritten for a cut (or a recording inserted): each chunk's
// points, regions and loops against one table of edits of a 10,000-frame sound.
#include <gtest/gtest.h>

#include <map>

#include "support/WavFixture.h"
#include "wav/ChunkEdits.h"

using fixture::Chunk;
using fixture::Le32;

namespace {

constexpr qint64 kFrames = 10000;

// The edits: 2000 frames off the head, off the tail, out of the middle, and 1000 frames of a
// recording put in at frame 5000.
enum Edit { Head, Tail, Middle, Insert };
FrameMap MapOf(Edit e) {
  switch (e) {
    case Head: return FrameMap::WithoutRange(kFrames, 0, 2000);
    case Tail: return FrameMap::WithoutRange(kFrames, 8000, kFrames);
    case Middle: return FrameMap::WithoutRange(kFrames, 4000, 6000);
    case Insert: return FrameMap(kFrames, kFrames + 1000, {{0, 5000, 0}, {5000, 5000, 6000}});
  }
  return FrameMap(0, 0, {});
}
const Edit kEdits[] = {Head, Tail, Middle, Insert};
const char* const kEditNames[] = {"head", "tail", "middle", "insert"};

MetadataChunk Meta(const char* id, const QByteArray& body) {
  MetadataChunk m;
  std::memcpy(m.id, id, 4);
  m.body = body;
  return m;
}

QByteArray Body(const std::vector<MetadataChunk>& chunks, const char* id) {
  for (const MetadataChunk& c : chunks)
    if (std::memcmp(c.id, id, 4) == 0) return c.body;
  return {};
}

// A cue body: points of (id, frame), each with its play-order position at the frame.
QByteArray Cue(const std::map<quint32, quint32>& points) {
  QByteArray b = Le32(static_cast<quint32>(points.size()));
  for (const auto& [id, frame] : points) b += Le32(id) + Le32(frame) + "data" + Le32(0) + Le32(0) + Le32(frame);
  return b;
}

QByteArray Labl(quint32 id, const char* text) { return Chunk("labl", Le32(id) + QByteArray(text) + '\0'); }
QByteArray Ltxt(quint32 id, quint32 length) {
  return Chunk("ltxt", Le32(id) + Le32(length) + "rgn " + QByteArray(8, '\0'));
}

struct Loop {
  quint32 first, last;
};
QByteArray Smpl(const std::vector<Loop>& loops) {
  QByteArray b = QByteArray(28, '\x01') + Le32(static_cast<quint32>(loops.size())) + Le32(4);
  quint32 id = 0;
  for (const Loop& l : loops) b += Le32(id++) + Le32(0) + Le32(l.first) + Le32(l.last) + Le32(0) + Le32(0);
  return b + "smpd";  // the sampler's own bytes
}

QByteArray Bext(quint64 timeReference) {
  QByteArray b(602, 'x');
  for (int i = 0; i < 8; ++i) b[338 + i] = static_cast<char>(timeReference >> (8 * i));
  return b;
}

}  // namespace

TEST(ChunkEdits, FramesAtTheEdgesOfWhatWasRemoved) {
  const FrameMap head = MapOf(Head), tail = MapOf(Tail);
  const struct {
    const FrameMap& map;
    qint64 oldFrame;
    std::optional<qint64> place;
  } cases[] = {
      {head, 1999, std::nullopt}, {head, 2000, 0},           {head, kFrames, 8000},
      {tail, 7999, 7999},         {tail, 8000, std::nullopt}, {tail, kFrames, std::nullopt},
      {head, kFrames + 1, std::nullopt}, {head, -1, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(c.map.place(c.oldFrame), c.place) << c.oldFrame;
  EXPECT_TRUE(FrameMap::WithoutRange(kFrames, 300, 300).isIdentity());
  EXPECT_FALSE(head.isIdentity());
}

TEST(ChunkEdits, CuePointsGoWithTheirFramesOrMoveWithThem) {
  // Point ids by frame; the expected new frame of each kept id per edit (absent ids went).
  const std::map<quint32, quint32> points = {{1, 0},    {2, 1999}, {3, 2000},  {4, 5000},
                                             {5, 7999}, {6, 8000}, {7, 10000}, {8, 12000}};
  const std::map<quint32, quint32> expected[] = {
      {{3, 0}, {4, 3000}, {5, 5999}, {6, 6000}, {7, 8000}},                            // head
      {{1, 0}, {2, 1999}, {3, 2000}, {4, 5000}, {5, 7999}},                            // tail
      {{1, 0}, {2, 1999}, {3, 2000}, {5, 5999}, {6, 6000}, {7, 8000}},                 // middle
      {{1, 0}, {2, 1999}, {3, 2000}, {4, 6000}, {5, 8999}, {6, 9000}, {7, 11000}},     // insert
  };
  for (Edit e : kEdits) {
    SCOPED_TRACE(kEditNames[e]);
    std::vector<MetadataChunk> chunks = {Meta("cue ", Cue(points))};
    EditForFrames(chunks, MapOf(e));
    EXPECT_EQ(chunks[0].body, Cue(expected[e]));
  }
}

TEST(ChunkEdits, LabelsAndPlayListEntriesOfRemovedPointsGoAndRegionsAreClipped) {
  // Cue 1 at 1000 (removed by the head cut), cue 2 at 3000 with a region of 3000 frames, cue 3 at
  // 7000 with one of 2500 that runs past the tail cut's start.
  const std::map<quint32, quint32> points = {{1, 1000}, {2, 3000}, {3, 7000}};
  const QByteArray notes = Chunk("note", Le32(1) + QByteArray("n\0", 2));
  const struct {
    Edit edit;
    QByteArray adtl;
    QByteArray plst;
  } cases[] = {
      {Head, Labl(2, "b") + Ltxt(2, 3000) + Labl(3, "c") + Ltxt(3, 2500), Le32(1) + Le32(3) + Le32(2500) + Le32(1)},
      {Tail, Labl(1, "a") + notes + Labl(2, "b") + Ltxt(2, 3000) + Labl(3, "c") + Ltxt(3, 1000),
       Le32(2) + Le32(1) + Le32(500) + Le32(1) + Le32(3) + Le32(1000) + Le32(1)},
      {Middle, Labl(1, "a") + notes + Labl(2, "b") + Ltxt(2, 1000) + Labl(3, "c") + Ltxt(3, 2500),
       Le32(2) + Le32(1) + Le32(500) + Le32(1) + Le32(3) + Le32(2500) + Le32(1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(kEditNames[c.edit]);
    std::vector<MetadataChunk> chunks = {
        Meta("cue ", Cue(points)),
        Meta("LIST", "adtl" + Labl(1, "a") + notes + Labl(2, "b") + Ltxt(2, 3000) + Labl(3, "c") + Ltxt(3, 2500)),
        Meta("plst", Le32(2) + Le32(1) + Le32(500) + Le32(1) + Le32(3) + Le32(2500) + Le32(1)),
        Meta("LIST", "INFOISFT" + Le32(2) + "x\0"),
    };
    EditForFrames(chunks, MapOf(c.edit));
    EXPECT_EQ(chunks[1].body, "adtl" + c.adtl);
    EXPECT_EQ(chunks[2].body, c.plst);
    EXPECT_EQ(chunks[3].body, "INFOISFT" + Le32(2) + "x\0");  // not about frames
  }
}

TEST(ChunkEdits, LoopsMoveWhenKeptWholeAndGoOtherwise) {
  // A [500, 1500] lies in the head, B [3000, 5000] crosses the middle cut and the insert, C [7000,
  // 9000] crosses the tail cut's start, D [8000, 9999] lies in the tail.
  const std::vector<Loop> loops = {{500, 1500}, {3000, 5000}, {7000, 9000}, {8000, 9999}};
  const std::vector<Loop> expected[] = {
      {{1000, 3000}, {5000, 7000}, {6000, 7999}},  // head
      {{500, 1500}, {3000, 5000}},                 // tail
      {{500, 1500}, {5000, 7000}, {6000, 7999}},   // middle
      {{500, 1500}, {8000, 10000}, {9000, 10999}}, // insert
  };
  for (Edit e : kEdits) {
    SCOPED_TRACE(kEditNames[e]);
    std::vector<MetadataChunk> chunks = {Meta("smpl", Smpl(loops))};
    EditForFrames(chunks, MapOf(e));
    // The loops keep their own ids: compare starts and ends only.
    const QByteArray& b = chunks[0].body;
    ASSERT_EQ(b.size(), Smpl(expected[e]).size());
    EXPECT_EQ(b.right(4), "smpd");
    for (size_t i = 0; i < expected[e].size(); ++i) {
      const char* l = b.constData() + 36 + 24 * i;
      EXPECT_EQ(Le32(expected[e][i].first) + Le32(expected[e][i].last), QByteArray(l + 8, 8)) << i;
    }
  }
}

TEST(ChunkEdits, FrameCountAndTimeReferenceFollowTheEdit) {
  const struct {
    Edit edit;
    quint32 frames;
    quint64 timeReference;
  } cases[] = {
      {Head, 8000, 5'000'000'000ULL + 2000},  // a reference past 32 bits
      {Tail, 8000, 5'000'000'000ULL},
      {Middle, 8000, 5'000'000'000ULL},
      {Insert, 11000, 5'000'000'000ULL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(kEditNames[c.edit]);
    std::vector<MetadataChunk> chunks = {Meta("fact", Le32(kFrames)), Meta("bext", Bext(5'000'000'000ULL))};
    EditForFrames(chunks, MapOf(c.edit));
    EXPECT_EQ(Body(chunks, "fact"), Le32(c.frames));
    EXPECT_EQ(Body(chunks, "bext"), Bext(c.timeReference));
  }
  // A recording put in before the first frame: the new first frame has no old time.
  std::vector<MetadataChunk> chunks = {Meta("bext", Bext(7))};
  EditForFrames(chunks, FrameMap(kFrames, kFrames + 10, {{0, kFrames, 10}}));
  EXPECT_EQ(chunks[0].body, Bext(7));
}

TEST(ChunkEdits, BodiesShorterThanTheyDeclareAreLeftAsTheyAre) {
  const std::vector<MetadataChunk> bad = {
      Meta("cue ", Le32(3) + Cue({{1, 100}}).mid(4)),    // three points declared, one there
      Meta("smpl", Smpl({{100, 200}}).left(50)),         // its loop cut short
      Meta("plst", Le32(9)),
      Meta("fact", "ab"),
      Meta("bext", QByteArray(300, 'x')),                // too short for a time reference
      Meta("LIST", "adtl" + Labl(1, "a").left(10)),      // a label running past the list
  };
  std::vector<MetadataChunk> chunks = bad;
  EditForFrames(chunks, MapOf(Head));
  for (size_t i = 0; i < bad.size(); ++i) EXPECT_EQ(chunks[i].body, bad[i].body) << i;
}
