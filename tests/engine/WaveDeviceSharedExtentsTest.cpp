// SPDX-License-Identifier: GPL-3.0-or-later
// Cuts on a file system that shares extents (a private XFS image, loop-mounted): the new file
// shares the kept sound's blocks with the old one behind a "JUNK" pad, and reads as the copying
// cut's file does; refused shares fall back to the copy, a killed cut leaves the old file or the
// new, and undo and redo give the files back byte for byte. Skipped where no image can be mounted.
#include <fcntl.h>
#include <linux/fiemap.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>

#include <QProcess>

#include "RecordingChild.h"
#include "WaveDeviceFixture.h"
#include "engine/SharedExtents.h"
#include "platform/PosixFile.h"
#include "engine/WaveSummary.h"
#include "support/ScratchXfs.h"
#include "support/TestSupport.h"
#include "wav/RiffReader.h"

using namespace wavtest;

namespace {
// What a reader sees of a WAV file: its format, its sound, the chunks besides "fmt ", "data" and
// the pads, and what follows the RIFF chunk.
struct Seen {
  QByteArray fmt, data;
  QList<QByteArray> chunks;
  QByteArray after;
  qint64 dataOffset = 0;
  bool operator==(const Seen& o) const { return fmt == o.fmt && data == o.data && chunks == o.chunks && after == o.after; }
};

Seen Read(const QString& file) {
  const QByteArray bytes = ReadFile(file);
  Fd fd = OpenFile(file, O_RDONLY);
  WavLayout w;
  Seen s;
  if (!ReadWavLayout(fd.get(), bytes.size(), w) || !w.dataSizeExact) return s;
  s.fmt = w.fmt;
  s.dataOffset = w.dataOffset;
  s.data = bytes.mid(static_cast<qsizetype>(w.dataOffset), static_cast<qsizetype>(w.dataBytes));
  for (const WavChunk& c : w.chunks) {
    const QByteArray id(c.id, 4);
    if (id != "fmt " && id != "data" && id != "JUNK") s.chunks.append(bytes.mid(static_cast<qsizetype>(c.offset), static_cast<qsizetype>(8 + c.size)));
  }
  s.after = bytes.mid(static_cast<qsizetype>(w.chunksEnd));
  return s;
}

void PrintTo(const Seen& s, std::ostream* os) {
  *os << "fmt " << s.fmt.size() << " bytes, data " << s.data.size() << " bytes at " << s.dataOffset << ", "
      << s.chunks.size() << " chunks, " << s.after.size() << " bytes after";
}

// The bytes of file whose extents it shares with another file (FIEMAP_EXTENT_SHARED).
qint64 SharedBytes(const QString& file) {
  Fd fd = OpenFile(file, O_RDONLY);
  constexpr int kExtents = 256;
  std::vector<char> buffer(sizeof(fiemap) + kExtents * sizeof(fiemap_extent));
  auto* map = reinterpret_cast<fiemap*>(buffer.data());
  map->fm_length = FIEMAP_MAX_OFFSET;
  map->fm_flags = FIEMAP_FLAG_SYNC;
  map->fm_extent_count = kExtents;
  if (::ioctl(fd.get(), FS_IOC_FIEMAP, map) != 0) return -1;
  qint64 shared = 0;
  for (quint32 i = 0; i < map->fm_mapped_extents; ++i)
    if (map->fm_extents[i].fe_flags & FIEMAP_EXTENT_SHARED) shared += static_cast<qint64>(map->fm_extents[i].fe_length);
  return shared;
}

// A share call that lets the first through (the save's trial) and refuses all after it.
int g_sharesLeft = 0;
bool ShareOnce(int in, off_t inAt, int out, off_t outAt, off_t n) {
  if (g_sharesLeft-- > 0) return CloneRange(in, inAt, out, outAt, n);
  errno = EOPNOTSUPP;
  return false;
}

struct Cut {
  const char* name;
  QByteArray fmt;
  qint64 from, to;  // frames removed; to < 0: to the end
  qint64 headFrames = 0;  // a second range [0, headFrames) removed after it
};
}  // namespace

class SharedExtentsTest : public KeepingDeviceTest {
 protected:
  void SetUp() override {
    KeepingDeviceTest::SetUp();
    xfs = std::make_unique<ScratchXfs>(dir.path(), 320);
    if (!xfs->mounted()) GTEST_SKIP() << "no XFS file system with shared extents: " << qPrintable(xfs->failure());
  }
  void TearDown() override {
    SetShareCallForTest(nullptr);
    dev.close();
    xfs.reset();  // unmounted and removed whatever the test did
    KeepingDeviceTest::TearDown();
  }
  // Cuts file (written with bytes) as the device's cut does and saves it into itself, keeping the
  // version it replaces.
  void cutFile(const QString& file, const QByteArray& bytes, const Cut& c, KeepOutcome& kept) {
    ASSERT_TRUE(WriteFile(file, bytes));
    ASSERT_EQ(dev.open(file), DeviceError::None);
    // The cut's summary comes from the old one's, as after a cut in the window.
    ASSERT_TRUE(WaitUntil([&] { return dev.summary() && dev.summary()->done(); }, 30000));
    ASSERT_EQ(dev.deleteFrames(c.from, c.to < 0 ? dev.lengthFrames() : c.to), DeviceError::None);
    if (c.headFrames) {
      ASSERT_EQ(dev.deleteFrames(0, c.headFrames), DeviceError::None);
    }
    ASSERT_EQ(dev.saveKeeping(kept), DeviceError::None);
  }
  // The summary of what the device holds, once done: each fine block's low and high per channel.
  std::vector<int> summaryBlocks() {
    std::vector<int> blocks;
    if (!WaitUntil([&] { return dev.summary() && dev.summary()->done(); }, 30000)) return blocks;
    const WaveSummary& s = *dev.summary();
    for (qint64 i = 0; i * WaveSummary::kFineFrames < s.frames(); ++i)
      for (int ch = 0; ch < s.channels(); ++ch) blocks.insert(blocks.end(), {s.fineBlock(ch, i).low, s.fineBlock(ch, i).high});
    return blocks;
  }
  std::unique_ptr<ScratchXfs> xfs;
};

// A pad and labels before the sound, a label and a tag after the RIFF chunk.
QByteArray Labelled(const QByteArray& fmt, const QByteArray& data) {
  return Wav(fmt, data, Chunk("JUNK", QByteArray(100, '\0')) + Chunk("LIST", "before"), Chunk("LIST", "after")) +
         QByteArray("TAG") + QByteArray(125, 'x');
}

TEST_F(SharedExtentsTest, CutsShareTheKeptBlocksAndReadAsTheCopyingCutDoes) {
  const QByteArray data = Pattern(6 << 20, 5);
  const std::vector<Cut> cuts = {
      {"head cut, 16-bit stereo", Fmt(1, 2, 44100, 16), 0, 4410},
      {"both ends, 16-bit stereo", Fmt(1, 2, 44100, 16), 1000001, -1, 1001},
      {"head cut, 24-bit stereo", Fmt(1, 2, 48000, 24), 0, 12345},
      {"head cut, 8-bit mono, at an odd byte: copied", Fmt(1, 1, 8000, 8), 0, 4097},
      {"head cut of all but a frame: copied", Fmt(1, 2, 44100, 16), 0, (6 << 20) / 4 - 1},
  };
  for (const Cut& c : cuts) {
    SCOPED_TRACE(c.name);
    const QByteArray bytes = Labelled(c.fmt, data);
    const int align = c.fmt[12];
    const qint64 frames = data.size() / align, end = c.to < 0 ? frames : c.to;
    const qint64 head = c.headFrames ? c.headFrames : end;  // the first frame kept
    const qint64 keptEnd = c.headFrames ? c.from : frames;
    const QByteArray keptData = data.mid(static_cast<qsizetype>(head * align), static_cast<qsizetype>((keptEnd - head) * align));
    // Where nothing is shared (ext4 here) the cut writes the very bytes it always has.
    KeepOutcome copied, shared;
    cutFile(path("copied.wav"), bytes, c, copied);
    EXPECT_EQ(ReadFile(path("copied.wav")), Labelled(c.fmt, keptData));
    const std::vector<int> copiedSummary = summaryBlocks();

    const QString file = xfs->filePath(QStringLiteral("shared.wav"));
    cutFile(file, bytes, c, shared);
    const Seen seen = Read(file);
    EXPECT_EQ(seen, Read(path("copied.wav")));
    // What the save did not read, the summary reads again: it is the copying cut's.
    EXPECT_EQ(summaryBlocks(), copiedSummary);
    EXPECT_FALSE(copiedSummary.empty());
    const qint64 sourceOffset = Read(path("copied.wav")).dataOffset + head * align;  // same header before the sound
    if ((sourceOffset & 1) == 0 && keptData.size() >= 2 * 4096) {
      // The sound lies in its blocks as in the old file, and its whole blocks are the old file's.
      EXPECT_EQ(seen.dataOffset % 4096, sourceOffset % 4096);
      EXPECT_GE(SharedBytes(file), keptData.size() - 2 * 4096);
    } else {
      EXPECT_EQ(ReadFile(file), ReadFile(path("copied.wav")));
    }
    // Undo and redo give each version back byte for byte.
    const QByteArray cutBytes = ReadFile(file);
    ASSERT_TRUE(shared.kept);
    ASSERT_EQ(dev.putBack(*shared.kept), DeviceError::None);
    EXPECT_EQ(ReadFile(file), bytes);
    ASSERT_EQ(dev.putBack(*shared.kept), DeviceError::None);
    EXPECT_EQ(ReadFile(file), cutBytes);
    dev.close();
  }
}

TEST_F(SharedExtentsTest, ACutOfACutKeepsOnePad) {
  const QByteArray data = Pattern(2 << 20, 9);
  const QString file = xfs->filePath(QStringLiteral("twice.wav"));
  KeepOutcome first, second, copied;
  cutFile(file, Labelled(Fmt(1, 2, 44100, 16), data), {"head", {}, 0, 1001}, first);
  ASSERT_EQ(dev.deleteFrames(0, 999), DeviceError::None);
  ASSERT_EQ(dev.saveKeeping(second), DeviceError::None);
  cutFile(path("copied.wav"), Labelled(Fmt(1, 2, 44100, 16), data), {"head", {}, 0, 2000}, copied);
  EXPECT_EQ(Read(file), Read(path("copied.wav")));
  const QByteArray bytes = ReadFile(file);
  Fd fd = OpenFile(file, O_RDONLY);
  WavLayout w;
  ASSERT_TRUE(ReadWavLayout(fd.get(), bytes.size(), w));
  EXPECT_EQ(std::count_if(w.chunks.begin(), w.chunks.end(), [](const WavChunk& c) { return std::memcmp(c.id, "JUNK", 4) == 0; }), 1);
}

TEST_F(SharedExtentsTest, ASharingRefusedAfterItsTrialIsCopied) {
  const QByteArray data = Pattern(6 << 20, 7);
  const Cut c{"head", Fmt(1, 2, 44100, 16), 0, 4410};
  g_sharesLeft = 1;
  SetShareCallForTest(ShareOnce);
  KeepOutcome shared, copied;
  cutFile(xfs->filePath(QStringLiteral("refused.wav")), Labelled(c.fmt, data), c, shared);
  SetShareCallForTest(nullptr);
  EXPECT_LT(g_sharesLeft, 0);  // the trial passed and a later share was refused
  cutFile(path("copied.wav"), Labelled(c.fmt, data), c, copied);
  EXPECT_EQ(Read(xfs->filePath(QStringLiteral("refused.wav"))), Read(path("copied.wav")));
}

TEST_F(SharedExtentsTest, KilledWhileCuttingLeavesTheOldFileOrTheNew) {
  // 160 MiB: the save places the sound in three steps and reports each.
  const QByteArray data = Pattern(160 << 20, 3);
  const QByteArray oldFile = Labelled(Fmt(1, 2, 44100, 16), data);
  const QString file = xfs->filePath(QStringLiteral("song.wav"));
  const qint64 cut = 4411;
  const QByteArray newData = data.mid(cut * 4);
  for (int stopAt : {1, 50, 100}) {
    SCOPED_TRACE(stopAt);
    ASSERT_TRUE(WriteFile(file, oldFile));
    QProcess child;
    child.start(Child(), {QStringLiteral("save-stop"), file, file, QStringLiteral("0"), QString::number(cut), QString::number(stopAt)});
    EXPECT_NE(WaitForLine(child, QStringLiteral("stopped "), 60000), QStringLiteral("<none>"));
    Kill(child);
    const Seen now = Read(file);
    EXPECT_TRUE(ReadFile(file) == oldFile || (now.data == newData && now.chunks.size() == 2 && now.after.size() == 128));
    EXPECT_EQ(QDir(xfs->path()).entryList({QStringLiteral(".~vosket-*")}, QDir::Hidden | QDir::Files).join(' ').toStdString(), "");
  }
}
