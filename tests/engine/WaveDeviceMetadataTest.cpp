// SPDX-License-Identifier: GPL-3.0-or-later
// What a cut does to the rest of a file: the chunks that speak of frames follow the sound (read
// back by libsndfile from a file it wrote itself), and the bytes after the RIFF chunk stay.
#include <fcntl.h>
#include <sys/stat.h>

#include <sndfile.h>

#include <map>

#include "WaveDeviceFixture.h"
#include "engine/SavedChunks.h"
#include "platform/PosixFile.h"

using namespace wavtest;

namespace {
const QByteArray kFmt = Fmt(1, 1, 8000, 16);  // 8 frames, 16 bytes a millisecond
constexpr int kFrames = 8000;

ino_t Inode(const QString& p) {
  struct stat st {};
  ::stat(p.toLocal8Bit().constData(), &st);
  return st.st_ino;
}

struct Loop {
  int start, end;  // libsndfile's: the end is the first frame after the loop
  bool operator==(const Loop&) const = default;
};

// What libsndfile reads of a file: its frames, cue points (id to frame), loops and time reference.
struct Metadata {
  sf_count_t frames = -1;
  std::map<int, uint32_t> cues;
  std::vector<Loop> loops;
  uint64_t timeReference = 0;
};

// Writes 8000 frames of 16-bit mono with libsndfile, and with them cue points 1 to 4 at frames
// 1000, 3000, 5000 and 7000, loops over [500, 1500) and [4500, 5500), and a Broadcast WAV time
// reference of 48000 (a second past midnight at 48 kHz).
bool WriteWithMetadata(const QString& path) {
  SF_INFO info{};
  info.samplerate = 8000;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* f = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
  if (!f) return false;
  SF_BROADCAST_INFO bext{};
  bext.time_reference_low = 48000;
  SF_CUES cues{};
  cues.cue_count = 4;
  for (int i = 0; i < 4; ++i) {
    SF_CUE_POINT& p = cues.cue_points[i];
    p.indx = i + 1;
    p.position = p.sample_offset = static_cast<uint32_t>(1000 + 2000 * i);
    p.fcc_chunk = 0x61746164;  // "data"
  }
  SF_INSTRUMENT inst{};
  inst.basenote = 60;
  inst.loop_count = 2;
  inst.loops[0] = {SF_LOOP_FORWARD, 500, 1500, 0};
  inst.loops[1] = {SF_LOOP_FORWARD, 4500, 5500, 0};
  std::vector<short> samples(kFrames);
  for (int i = 0; i < kFrames; ++i) samples[static_cast<size_t>(i)] = static_cast<short>(i);
  const bool ok = sf_command(f, SFC_SET_BROADCAST_INFO, &bext, sizeof bext) == SF_TRUE &&
                  sf_command(f, SFC_SET_CUE, &cues, sizeof cues) == SF_TRUE &&
                  sf_command(f, SFC_SET_INSTRUMENT, &inst, sizeof inst) == SF_TRUE &&
                  sf_write_short(f, samples.data(), kFrames) == kFrames;
  return sf_close(f) == 0 && ok;
}

Metadata ReadMetadata(const QString& path) {
  Metadata m;
  SF_INFO info{};
  SNDFILE* f = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
  if (!f) return m;
  m.frames = info.frames;
  SF_CUES cues{};
  if (sf_command(f, SFC_GET_CUE, &cues, sizeof cues) == SF_TRUE)
    for (uint32_t i = 0; i < cues.cue_count; ++i) {
      const SF_CUE_POINT& p = cues.cue_points[i];
      EXPECT_EQ(p.position, p.sample_offset) << "cue " << p.indx;  // the play order follows the frame
      m.cues[p.indx] = p.sample_offset;
    }
  SF_INSTRUMENT inst{};
  if (sf_command(f, SFC_GET_INSTRUMENT, &inst, sizeof inst) == SF_TRUE)
    for (int i = 0; i < inst.loop_count; ++i)
      m.loops.push_back({static_cast<int>(inst.loops[i].start), static_cast<int>(inst.loops[i].end)});
  SF_BROADCAST_INFO bext{};
  if (sf_command(f, SFC_GET_BROADCAST_INFO, &bext, sizeof bext) == SF_TRUE)
    m.timeReference = uint64_t{bext.time_reference_high} << 32 | bext.time_reference_low;
  sf_close(f);
  return m;
}

// The body of the first chunk with this id inside a file's RIFF chunk.
QByteArray ChunkBody(const QByteArray& file, const char* id) {
  for (qsizetype at = 12; at + 8 <= file.size();) {
    const qsizetype size = qFromLittleEndian<quint32>(file.constData() + at + 4);
    if (file.mid(at, 4) == id) return file.mid(at + 8, size);
    at += 8 + size + (size & 1);
  }
  return {};
}

QByteArray Cue(const std::map<quint32, quint32>& points) {
  QByteArray b = Le32(static_cast<quint32>(points.size()));
  for (const auto& [id, frame] : points) b += Le32(id) + Le32(frame) + "data" + Le32(0) + Le32(0) + Le32(frame);
  return b;
}
QByteArray Labl(quint32 id, const char* text) { return Chunk("labl", Le32(id) + QByteArray(text) + '\0'); }
}  // namespace

TEST_F(DeviceTest, CutsMoveOrRemoveTheCuePointsLoopsAndTimeReferenceOfAFileLibsndfileWrote) {
  const struct {
    const char* name;
    qint64 from, to;  // frames
    Metadata expected;
    bool inPlace;
  } cuts[] = {
      {"head", 0, 2000, {6000, {{2, 1000}, {3, 3000}, {4, 5000}}, {{2500, 3500}}, 50000}, false},
      {"tail", 6000, 8000, {6000, {{1, 1000}, {2, 3000}, {3, 5000}}, {{500, 1500}, {4500, 5500}}, 48000}, true},
      {"middle", 4000, 6000, {6000, {{1, 1000}, {2, 3000}, {4, 5000}}, {{500, 1500}}, 48000}, false},
  };
  for (const auto& c : cuts) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(WriteWithMetadata(path("marked.wav")));
    const ino_t before = Inode(path("marked.wav"));
    ASSERT_EQ(dev.open(path("marked.wav")), DeviceError::None);
    ASSERT_EQ(dev.deleteFrames(c.from, c.to), DeviceError::None);
    ASSERT_EQ(dev.save(), DeviceError::None);
    dev.close();
    EXPECT_EQ(Inode(path("marked.wav")) == before, c.inPlace);
    const Metadata m = ReadMetadata(path("marked.wav"));
    EXPECT_EQ(m.frames, c.expected.frames);
    EXPECT_EQ(m.cues, c.expected.cues);
    EXPECT_EQ(m.loops, c.expected.loops);
    EXPECT_EQ(m.timeReference, c.expected.timeReference);
  }
}

TEST_F(DeviceTest, CutsSetTheFactCountAndDropTheLabelsOfRemovedCuePoints) {
  // Cue 1 at frame 1000, cue 2 at 7000, with labels after the data; the "fact" count before it.
  const QByteArray data = Pattern(kFrames * 2);
  const QByteArray before = Chunk("fact", Le32(kFrames)) + Chunk("cue ", Cue({{1, 1000}, {2, 7000}}));
  const QByteArray labels = Chunk("LIST", "adtl" + Labl(1, "intro") + Labl(2, "outro"));
  const struct {
    const char* name;
    qint64 from, to;  // frames
    quint32 frames;
    QByteArray cue, labels;
  } cuts[] = {
      {"head", 0, 2000, 6000, Cue({{2, 5000}}), "adtl" + Labl(2, "outro")},
      {"tail", 6000, 8000, 6000, Cue({{1, 1000}}), "adtl" + Labl(1, "intro")},
      {"everything", 0, 8000, 0, Cue({}), "adtl"},
  };
  for (const auto& c : cuts) {
    SCOPED_TRACE(c.name);
    openWav("labelled.wav", Wav(kFmt, data, before, labels));
    ASSERT_EQ(dev.deleteFrames(c.from, c.to), DeviceError::None);
    ASSERT_EQ(dev.save(), DeviceError::None);
    dev.close();
    const QByteArray saved = ReadFile(path("labelled.wav"));
    EXPECT_EQ(ChunkBody(saved, "fact"), Le32(c.frames));
    EXPECT_EQ(ChunkBody(saved, "cue "), c.cue);
    EXPECT_EQ(ChunkBody(saved, "LIST"), c.labels);
  }
}

TEST_F(DeviceTest, BytesAfterTheRiffChunkStayAfterItThroughEveryCut) {
  const QByteArray data = Pattern(kFrames * 2);
  const QByteArray id3v1 = "TAG" + QByteArray("title").leftJustified(125, '\0');
  const QByteArray id3v2 = QByteArray("ID3\x03\x00\x00\x00\x00\x00\x0C", 10) + QByteArray(12, 'i');
  const QByteArray list = Chunk("LIST", QByteArray("INFOICMT") + Le32(3) + QByteArray("hi\0", 3));
  const struct {
    const char* name;
    QByteArray trailer;
  } trailers[] = {{"ID3v1", id3v1}, {"ID3v2", id3v2}, {"a LIST", list}, {"a LIST and ID3v1", list + id3v1}};
  const struct {
    const char* name;
    qint64 from, to;  // frames
    QByteArray kept;
  } cuts[] = {
      {"head", 0, 2000, data.mid(4000)},
      {"tail", 6000, 8000, data.left(12000)},
      {"tail shorter than a tag", 7992, 8000, data.left(15984)},
      {"nothing", 0, 0, data},
  };
  for (const auto& t : trailers) {
    for (const auto& c : cuts) {
      SCOPED_TRACE(std::string(t.name) + ", " + c.name);
      openWav("tagged.wav", Wav(kFmt, data) + t.trailer);
      const ino_t before = Inode(path("tagged.wav"));
      ASSERT_EQ(dev.deleteFrames(c.from, c.to), DeviceError::None);
      ASSERT_EQ(dev.save(), DeviceError::None);
      dev.close();
      EXPECT_EQ(ReadFile(path("tagged.wav")), Wav(kFmt, c.kept) + t.trailer);
      // A tag alone moves in place where it does not overlap its new place.
      if (t.trailer == id3v1 && c.name == std::string("tail")) {
        EXPECT_EQ(Inode(path("tagged.wav")), before);
      }
    }
  }
}

TEST_F(DeviceTest, WhatAnInterruptedCutLeftGoesAndATagAtTheEndStays) {
  // A crash between the header rewrite and the truncation leaves the old sound behind the new RIFF
  // chunk, and the tag at the end of the file.
  const QByteArray data = Pattern(kFrames * 2);
  const QByteArray tag = "TAG" + QByteArray(125, 'a');
  const QByteArray expected = Wav(kFmt, data.left(6000));
  QByteArray crashed = Wav(kFmt, data) + tag;
  crashed.replace(0, 44, expected.left(44));
  const struct {
    const char* name;
    QByteArray file, saved;
  } cases[] = {
      {"with a tag", crashed, expected + tag},
      {"without", crashed.chopped(128), expected},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    openWav("crashed.wav", c.file);
    EXPECT_EQ(dev.lengthFrames(), 3000);
    ASSERT_EQ(dev.save(), DeviceError::None);
    dev.close();
    EXPECT_EQ(ReadFile(path("crashed.wav")), c.saved);
  }
}

TEST_F(DeviceTest, ATailCutStoppedAfterItsChunkPatchesLeavesAFileThatReadsWhole) {
  // The first step of a tail cut in place: cue 4 (at 7000) goes, its 24 bytes a "JUNK" chunk,
  // while the sizes still describe all the sound. A kill there leaves a file that libsndfile
  // reads with all its frames and the three cue points left.
  ASSERT_TRUE(WriteWithMetadata(path("marked.wav")));
  auto opened = std::make_shared<SourceFile>();
  opened->path = path("marked.wav");
  opened->fd = OpenFile(opened->path, O_RDWR);
  WavLayout w;
  ASSERT_TRUE(ReadWavLayout(opened->fd.get(), FileSize(opened->fd.get()), w));
  opened->dataOffset = w.dataOffset;
  Content content(w.blockAlign);
  content.append({opened, w.dataOffset, w.frames()});
  content.erase(6000, kFrames);
  SavedChunks saved;
  ASSERT_EQ(PlanSavedChunks(w, *opened, content, saved), DeviceError::None);
  ASSERT_TRUE(FitsInPlace(w, saved, w.dataOffset + 6000 * 2));
  QByteArray header = ReadFile(opened->path).left(static_cast<qsizetype>(w.dataOffset));
  ASSERT_EQ(PatchChunksInPlace(opened->fd.get(), header, w, saved), DeviceError::None);
  const Metadata m = ReadMetadata(opened->path);
  EXPECT_EQ(m.frames, kFrames);
  EXPECT_EQ(m.cues, (std::map<int, uint32_t>{{1, 1000}, {2, 3000}, {3, 5000}}));
  EXPECT_EQ(m.loops, (std::vector<Loop>{{500, 1500}, {4500, 5500}}));
}
