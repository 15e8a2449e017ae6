// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo of cuts: the version a cut's save replaces is kept (saveKeeping) and put back
// (putBack) byte for byte, each way as often as asked; refused over a file changed by another
// program; left out where the disk has no room for it; and never left on disk for ever.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>
#include <QProcess>

#include "RecordingChild.h"
#include "WaveDeviceFixture.h"
#include "engine/KeptRecord.h"
#include "engine/WaveSummary.h"
#include "support/FileSizeLimit.h"

using namespace wavtest;

namespace {
const QByteArray kFmt = Fmt(1, 1, 8000, 16);  // 16 bytes a millisecond
constexpr int kFrames = 8000;
const QByteArray kTag = "TAG" + QByteArray("title").leftJustified(125, '\0');

QByteArray Cue(const std::vector<std::pair<quint32, quint32>>& points) {
  QByteArray b = Le32(static_cast<quint32>(points.size()));
  for (const auto& [id, frame] : points) b += Le32(id) + Le32(frame) + "data" + Le32(0) + Le32(0) + Le32(frame);
  return b;
}

// A file whose tail cut is done in place with its chunks patched: a "fact" count and cue points
// before the sound, an ID3v1 tag after it.
QByteArray MarkedWav() {
  return Wav(kFmt, Pattern(kFrames * 2), Chunk("fact", Le32(kFrames)) + Chunk("cue ", Cue({{1, 1000}, {2, 7000}}))) + kTag;
}

ino_t Inode(const QString& p) {
  struct stat st {};
  ::stat(QFile::encodeName(p).constData(), &st);
  return st.st_ino;
}

class UndoTest : public KeepingDeviceTest {
 protected:
  // The kept files in the test's folder and the records in the state folder.
  QStringList keptFiles() const {
    return QDir(dir.path()).entryList({QStringLiteral(".~vosket-*.kept")}, QDir::Hidden | QDir::Files | QDir::System);
  }
  QStringList records() const { return QDir(KeptRecordFolder()).entryList(QDir::Files | QDir::Hidden); }

  // Deletes the ranges of frames (in order) and saves keeping the replaced version.
  std::unique_ptr<KeptVersion> cut(const std::vector<std::pair<qint64, qint64>>& ranges) {
    for (const auto& [from, to] : ranges) EXPECT_EQ(dev.deleteFrames(from, to), DeviceError::None);
    KeepOutcome out;
    EXPECT_EQ(dev.saveKeeping(out), DeviceError::None);
    EXPECT_FALSE(out.noRoom);
    EXPECT_NE(out.kept, nullptr);
    return std::move(out.kept);
  }

  void waitForSummary() {
    while (!dev.summary()->done()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
};
}  // namespace

TEST_F(UndoTest, CutsAreUndoneAndRedoneByteForByteSeveralStepsDeep) {
  using Ranges = std::vector<std::pair<qint64, qint64>>;
  const QByteArray plain = Wav(kFmt, Pattern(kFrames * 2));
  const struct {
    const char* name;
    QByteArray file;
    Ranges first, second;
    bool firstInPlace, secondInPlace;
  } cases[] = {
      {"two head cuts", plain, {{0, 1000}}, {{0, 500}}, false, false},
      {"two tail cuts in place, chunks patched and a tag moved", MarkedWav(), {{7500, 8000}}, {{5001, 7500}}, true, true},
      {"a tail cut in place, then a head cut", MarkedWav(), {{6000, 8000}}, {{0, 1000}}, true, false},
      {"a head cut, then a tail cut in place", plain + kTag, {{0, 300}}, {{7000, 7700}}, false, true},
      {"cuts of both ends", plain, {{7000, 8000}, {0, 1000}}, {{5000, 6000}, {0, 5}}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString file = path(QStringLiteral("undo.wav"));
    openWav(QStringLiteral("undo.wav"), c.file);
    waitForSummary();
    std::vector<QByteArray> states{ReadFile(file)};
    std::vector<qint64> lengths{dev.lengthFrames()};
    std::vector<std::unique_ptr<KeptVersion>> versions;
    for (const auto& [ranges, inPlace] : {std::pair{c.first, c.firstInPlace}, std::pair{c.second, c.secondInPlace}}) {
      const ino_t before = Inode(file);
      versions.push_back(cut(ranges));
      ASSERT_NE(versions.back(), nullptr);
      EXPECT_EQ(Inode(file) == before, inPlace);
      states.push_back(ReadFile(file));
      lengths.push_back(dev.lengthFrames());
      waitForSummary();
    }
    EXPECT_EQ(keptFiles().size(), 2);
    EXPECT_EQ(records().size(), 2);
    // Undo, undo, redo, redo, undo, undo: the version index each step puts back and the state it leaves.
    const std::pair<int, int> steps[] = {{1, 1}, {0, 0}, {0, 1}, {1, 2}, {1, 1}, {0, 0}};
    for (const auto& [version, state] : steps) {
      SCOPED_TRACE(testing::Message() << "to state " << state);
      dev.seek(dev.lengthFrames());
      ASSERT_EQ(dev.putBack(*versions[static_cast<size_t>(version)]), DeviceError::None);
      EXPECT_EQ(ReadFile(file), states[static_cast<size_t>(state)]);
      EXPECT_EQ(dev.lengthFrames(), lengths[static_cast<size_t>(state)]);
      EXPECT_LE(dev.positionFrames(), dev.lengthFrames());
      EXPECT_FALSE(dev.fileChangedOnDisk());
      // The version's summary came back with it: nothing is read again.
      ASSERT_NE(dev.summary(), nullptr);
      EXPECT_TRUE(dev.summary()->done());
      EXPECT_EQ(dev.summary()->frames(), dev.lengthFrames());
    }
    // A version put back out of turn belongs to another state of the file.
    EXPECT_EQ(dev.putBack(*versions[1]), DeviceError::FileChanged);
    EXPECT_EQ(ReadFile(file), states[0]);
    dev.close();
    versions.clear();
    EXPECT_EQ(keptFiles(), QStringList());
    EXPECT_EQ(records(), QStringList());
  }
}

TEST_F(UndoTest, PutBackRefusesAFileAnotherProgramChangedAndARunningCommand) {
  const struct {
    const char* name;
    QByteArray file;
    qint64 from, to;
  } cuts[] = {{"head", Wav(kFmt, Pattern(kFrames * 2)), 0, 1000}, {"tail in place", MarkedWav(), 6000, 8000}};
  for (const auto& c : cuts) {
    for (const bool replaced : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.name << (replaced ? ", file replaced" : ", file rewritten"));
      const QString file = path(QStringLiteral("changed.wav"));
      openWav(QStringLiteral("changed.wav"), c.file);
      std::unique_ptr<KeptVersion> v = cut({{c.from, c.to}});
      ASSERT_NE(v, nullptr);
      const QByteArray other = Wav(kFmt, Pattern(800, 9));
      if (replaced) {
        ASSERT_TRUE(WriteFile(path(QStringLiteral("other.wav")), other));
        ASSERT_EQ(::rename(QFile::encodeName(path(QStringLiteral("other.wav"))).constData(),
                           QFile::encodeName(file).constData()),
                  0);
      } else {
        ASSERT_TRUE(WriteFile(file, other));
      }
      EXPECT_EQ(dev.putBack(*v), DeviceError::FileChanged);
      EXPECT_EQ(ReadFile(file), other);
      dev.close();
    }
  }
  // Playing, it is refused; paused, the run is stopped first.
  openWav(QStringLiteral("played.wav"), Wav(kFmt, Pattern(kFrames * 2)));
  const QByteArray before = ReadFile(path(QStringLiteral("played.wav")));
  std::unique_ptr<KeptVersion> v = cut({{0, 1000}});
  ASSERT_NE(v, nullptr);
  QSignalSpy finished(&dev, &WaveDevice::finished);
  ASSERT_EQ(dev.play(), DeviceError::None);
  EXPECT_EQ(dev.putBack(*v), DeviceError::DeviceBusy);
  ASSERT_EQ(dev.pause(), DeviceError::None);
  EXPECT_EQ(dev.putBack(*v), DeviceError::None);
  EXPECT_EQ(dev.mode(), mode::kStopped);
  EXPECT_EQ(finished.size(), 1);
  EXPECT_EQ(ReadFile(path(QStringLiteral("played.wav"))), before);
}

TEST_F(UndoTest, WithoutRoomForTheCopyATailCutGoesAheadAndAFailedSaveKeepsNothing) {
  const QByteArray data = Pattern(kFrames * 2);
  const QByteArray file = Wav(kFmt, data);
  ASSERT_TRUE(WriteFile(path(QStringLiteral("full.wav")), file));
  ASSERT_TRUE(WriteFile(path(QStringLiteral("big.wav")), file));
  // 2000 frames are left (4 KB); the copy aside of the other 6000 passes 8 KB, and so would a new
  // file of all but 10 frames.
  const ScopedFileSizeLimit limit(8000);
  ASSERT_EQ(dev.open(path(QStringLiteral("full.wav"))), DeviceError::None);
  ASSERT_EQ(dev.deleteFrames(2000, kFrames), DeviceError::None);
  KeepOutcome out;
  EXPECT_EQ(dev.saveKeeping(out), DeviceError::None);
  EXPECT_TRUE(out.noRoom);
  EXPECT_EQ(out.kept, nullptr);
  EXPECT_EQ(ReadFile(path(QStringLiteral("full.wav"))), Wav(kFmt, data.left(4000)));
  EXPECT_EQ(dev.lengthFrames(), 2000);
  ASSERT_EQ(dev.open(path(QStringLiteral("big.wav"))), DeviceError::None);
  ASSERT_EQ(dev.deleteFrames(0, 10), DeviceError::None);
  KeepOutcome failed;
  EXPECT_EQ(dev.saveKeeping(failed), DeviceError::DiskFull);
  EXPECT_EQ(failed.kept, nullptr);
  EXPECT_FALSE(failed.noRoom);
  EXPECT_EQ(ReadFile(path(QStringLiteral("big.wav"))), file);
  EXPECT_EQ(keptFiles(), QStringList());
  EXPECT_EQ(records(), QStringList());
}

TEST_F(UndoTest, WhatAKilledProcessKeptIsRemovedAndALivingOnesStays) {
  const QByteArray marked = MarkedWav();
  const QString child = QCoreApplication::applicationDirPath() + QStringLiteral("/kept_version_child");
  // A head cut and a tail cut in place killed, a head cut whose kept file another was put in
  // place of (a link to it) killed, and a head cut whose process lives on.
  const struct {
    const char* file;
    const char* from;
    const char* to;
  } runs[] = {{"killed-head.wav", "0", "800"},
              {"killed-tail.wav", "7200", "8000"},
              {"moved.wav", "0", "800"},
              {"living.wav", "0", "800"}};
  std::vector<std::unique_ptr<QProcess>> children;
  std::vector<QStringList> kept;  // each child's kept files
  for (const auto& r : runs) {
    SCOPED_TRACE(r.file);
    ASSERT_TRUE(WriteFile(path(r.file), marked));
    const QStringList before = keptFiles();
    auto p = std::make_unique<QProcess>();
    p->start(child, {path(r.file), r.from, r.to});
    ASSERT_TRUE(p->waitForStarted());
    EXPECT_TRUE(WaitForLine(*p, QStringLiteral("kept ")).startsWith(QStringLiteral("0 ")));
    QStringList mine = keptFiles();
    for (const QString& f : before) mine.removeOne(f);
    ASSERT_EQ(mine.size(), 1);
    kept.push_back(mine);
    children.push_back(std::move(p));
  }
  EXPECT_EQ(records().size(), 4);
  for (size_t i = 0; i < 3; ++i) Kill(*children[i]);
  // The third one's kept file is moved away and a link to it put under its name.
  const QString hidden = dir.filePath(kept[2][0]);
  ASSERT_TRUE(QFile::rename(hidden, path(QStringLiteral("moved-away.wav"))));
  ASSERT_TRUE(QFile::link(path(QStringLiteral("moved-away.wav")), hidden));

  // A save in the folder passes over them all; the removal at start takes the ended ones.
  openWav(QStringLiteral("other.wav"), Wav(kFmt, Pattern(400)));
  ASSERT_EQ(dev.deleteFrames(0, 10), DeviceError::None);
  ASSERT_EQ(dev.save(), DeviceError::None);
  EXPECT_EQ(keptFiles().size(), 4);
  RemoveKeptVersionsOfEndedProcesses();
  EXPECT_EQ(keptFiles(), kept[2] + kept[3]);
  EXPECT_TRUE(QFileInfo(hidden).isSymLink());
  EXPECT_EQ(ReadFile(path(QStringLiteral("moved-away.wav"))), marked);
  EXPECT_EQ(records().size(), 1);

  Kill(*children[3]);
  RemoveKeptVersionsOfEndedProcesses();
  EXPECT_EQ(keptFiles(), kept[2]);
  EXPECT_EQ(records(), QStringList());
}
