// SPDX-License-Identifier: GPL-3.0-or-later
// Takes left by a recording process that died: found unless their owner still runs, their headers
// mended from the files' real lengths, saved as valid WAV files or discarded.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QProcess>
#include <memory>
#include <optional>

#include "RecordingChild.h"
#include "WaveDeviceFixture.h"
#include "engine/LostTakes.h"
#include "engine/TakeFile.h"
#include "engine/TakeInfo.h"
#include "platform/PosixFile.h"
#include "support/OrdinaryUser.h"
#include "wav/RiffReader.h"
#include "wav/WavWriter.h"

using namespace wavtest;

namespace {
const QByteArray kFmt = Fmt(1, 2, 44100, 16);

// A take whose header declares declared bytes of data while the file holds more.
std::unique_ptr<TakeFile> TakeWithStaleSizes(const QString& folder, const QByteArray& declared, const QByteArray& more,
                                             qint64 startBytes = 0) {
  DeviceError error = DeviceError::None;
  auto take = TakeFile::Create(folder, kFmt, error, startBytes);
  if (!take) return nullptr;
  if (!take->append(declared.constData(), static_cast<size_t>(declared.size())) || !take->writeSizes() ||
      !take->append(more.constData(), static_cast<size_t>(more.size())))
    return nullptr;
  return take;
}

mode_t UserMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}
}  // namespace

TEST_F(DeviceTest, LostTakeHeaderIsMendedFromTheFileLength) {
  // 1000 bytes declared, 2003 held: the sizes come to the 750 whole frames, the odd bytes go.
  const QByteArray data = Pattern(3003);
  auto take = TakeWithStaleSizes(tmp(), data.left(1000), data.mid(1000));
  ASSERT_TRUE(take);
  const QString path = take->path();
  take.reset();  // the recording process is gone

  const std::vector<LostTake> found = FindLostTakes({tmp(), tmp() + QStringLiteral("/.")});
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].path, path);
  EXPECT_TRUE(found[0].usable);
  EXPECT_EQ(found[0].frames, 750);
  EXPECT_EQ(found[0].rate, 44100);
  EXPECT_EQ(found[0].channels, 2);
  EXPECT_EQ(found[0].bitsPerSample, 16);
  EXPECT_EQ(ReadFile(path), TakeWav(kFmt, data.left(3000)));
}

TEST_F(DeviceTest, LostTakeMendedPastTheRiffLimitBecomesRf64) {
  // The sizes still declare a plain RIFF file, but the data has run past 4 GiB (a hole up to there).
  const qint64 header = 80;
  const qint64 start = (kRiffMax - (header - 8) - 400) / 4 * 4;
  auto take = TakeWithStaleSizes(tmp(), {}, Pattern(1000), start);
  ASSERT_TRUE(take);
  const QString path = take->path();
  take.reset();

  const std::vector<LostTake> found = FindLostTakes({tmp()});
  ASSERT_EQ(found.size(), 1u);
  EXPECT_TRUE(found[0].rf64);
  const qint64 data = start + 1000;
  QByteArray expected = QByteArray("RF64") + Le32(-1) + "WAVE" + "ds64" + Le32(28);
  for (qint64 v : {header - 8 + data, data, data / 4}) expected += Le32(static_cast<qint32>(v)) + Le32(static_cast<qint32>(v >> 32));
  expected += Le32(0) + Chunk("fmt ", kFmt) + "data" + Le32(-1);
  Fd fd = OpenFile(path, O_RDONLY);
  QByteArray head(static_cast<qsizetype>(header), 0);
  ASSERT_TRUE(PreadAll(fd.get(), head.data(), static_cast<size_t>(head.size()), 0));
  EXPECT_EQ(head.toHex(), expected.toHex());
  EXPECT_EQ(FileSize(fd.get()), header + data);
}

TEST_F(DeviceTest, TakeOfALivingRecorderIsLeftAlone) {
  auto take = TakeWithStaleSizes(tmp(), Pattern(400), Pattern(400));
  ASSERT_TRUE(take);
  const QByteArray before = ReadFile(take->path());
  EXPECT_TRUE(FindLostTakes({tmp()}).empty());
  EXPECT_EQ(SaveLostTake(take->path(), path("saved.wav")), EBUSY);
  EXPECT_EQ(DiscardLostTake(take->path()), EBUSY);
  EXPECT_EQ(ReadFile(take->path()), before);
  EXPECT_FALSE(QFile::exists(path("saved.wav")));
}

TEST_F(DeviceTest, LostTakeWithoutSoundIsReportedAndKept) {
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"~MCI0001.TMP", QByteArray("RIFF\x10")},
      {"~MCI0002.TMP", TakeWav(kFmt, {})},
      {"~mci0003.tmp", TakeWav(kFmt, "\x01\x02")},
  };
  for (const auto& c : cases) ASSERT_TRUE(WriteFile(tmp() + '/' + c.name, c.bytes));
  ASSERT_TRUE(WriteFile(tmp() + QStringLiteral("/~MCI0004.TXT"), TakeWav(kFmt, Pattern(400))));  // not a take's name
  const std::vector<LostTake> found = FindLostTakes({tmp()});
  ASSERT_EQ(found.size(), std::size(cases));
  for (const LostTake& t : found) {
    SCOPED_TRACE(t.path.toStdString());
    EXPECT_FALSE(t.usable);
    EXPECT_EQ(t.frames, 0);
    EXPECT_TRUE(QFile::exists(t.path));
  }
}

TEST_F(DeviceTest, DiscardRemovesALostTake) {
  auto take = TakeWithStaleSizes(tmp(), Pattern(400), {});
  ASSERT_TRUE(take);
  const QString path = take->path();
  take.reset();
  EXPECT_EQ(DiscardLostTake(path), 0);
  EXPECT_FALSE(QFile::exists(path));
}

TEST_F(DeviceTest, KilledRecordingIsFoundAndSavedWhole) {
  ASSERT_TRUE(WriteFile(path("new.wav"), Wav(kFmt, {})));
  for (int killAtMs : {1700, 5000}) {
    SCOPED_TRACE(killAtMs);
    QProcess child;
    StartRecordingChild(child, tmp(), path("new.wav"));
    ASSERT_TRUE(child.waitForStarted());
    const QString takePath = WaitForLine(child, QStringLiteral("take "));
    const qint64 recorded = WaitUntilRecorded(child, killAtMs);
    ASSERT_GE(recorded, killAtMs) << "the child stopped reporting";
    // While the child records, its take is its own.
    EXPECT_TRUE(FindLostTakes({tmp()}).empty());
    Kill(child);
    ASSERT_EQ(child.state(), QProcess::NotRunning);

    const std::vector<LostTake> found = FindLostTakes({tmp()});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].path, takePath);
    ASSERT_TRUE(found[0].usable);
    const QString saved = path(QStringLiteral("saved%1.wav").arg(killAtMs));
    ASSERT_EQ(SaveLostTake(found[0].path, saved), 0);
    EXPECT_FALSE(QFile::exists(takePath));
    EXPECT_TRUE(takeFiles().isEmpty());

    const QByteArray bytes = ReadFile(saved);
    Fd fd = OpenFile(saved, O_RDONLY);
    WavLayout layout;
    ASSERT_TRUE(ReadWavLayout(fd.get(), bytes.size(), layout));
    EXPECT_TRUE(layout.dataSizeExact);
    EXPECT_EQ(layout.dataOffset + layout.dataBytes, bytes.size());
    const qint64 frames = layout.frames();
    EXPECT_GE(frames, (recorded - 1000) * 44100 / 1000);
    EXPECT_EQ(bytes.mid(static_cast<qsizetype>(layout.dataOffset)),
              VirtualAudioBackend::CaptureBytes({44100, 2, SampleType::S16}, 0, static_cast<std::uint64_t>(frames)));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(saved).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, UserMode());
  }
}

TEST_F(DeviceTest, LostTakeIsCopiedWhereItCannotBeRenamed) {
  // The take on one filesystem and the target on another (/dev/shm is memory), and a user's take in
  // a folder that user may not write: it stays behind once it is saved, and the searches after
  // leave it as it is, so that it is known again by its identity.
  QTemporaryDir memory(QStringLiteral("/dev/shm/vosket-lost-XXXXXX"));
  ASSERT_TRUE(memory.isValid());
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("out")));
  ASSERT_TRUE(GiveToOrdinaryUser(path("out")));
  const QByteArray data = Pattern(4000);
  const struct {
    const char* what;
    QString target;
    bool readOnlyFolder;
  } cases[] = {
      {"another filesystem", memory.filePath(QStringLiteral("saved.wav")), false},
      {"read-only folder", path("out/saved.wav"), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto take = TakeWithStaleSizes(tmp(), data.left(400), data.mid(400));
    ASSERT_TRUE(take);
    const QString takePath = take->path();
    take.reset();
    {
      std::optional<AsOrdinaryUser> user;
      if (c.readOnlyFolder) {
        ASSERT_TRUE(GiveToOrdinaryUser(takePath));
        ASSERT_EQ(::chmod(QFile::encodeName(tmp()).constData(), 0555), 0);
        user.emplace(dir.path());
        if (!user->active()) GTEST_SKIP() << "root cannot take an ordinary user's id here";
      }
      const std::vector<LostTake> found = FindLostTakes({tmp()});
      ASSERT_EQ(found.size(), 1u);
      EXPECT_TRUE(found[0].usable);
      // Written long ago: a needless write after the mending would show in the time.
      const timespec longAgo[2] = {{1000000000, 0}, {1000000000, 0}};
      ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(takePath).constData(), longAgo, 0), 0);
      TakeIdentity left;
      EXPECT_EQ(SaveLostTake(takePath, c.target, &left), 0);
      EXPECT_EQ(left.valid(), c.readOnlyFolder);
      if (c.readOnlyFolder) {
        EXPECT_EQ(left.modifiedNs, 1000000000LL * 1000000000);
        EXPECT_EQ(left.inode, found[0].identity.inode);
        const std::vector<LostTake> again = FindLostTakes({tmp()});
        ASSERT_EQ(again.size(), 1u);
        EXPECT_EQ(again[0].identity, left);
      }
    }
    EXPECT_EQ(ReadFile(c.target), TakeWav(kFmt, data));
    EXPECT_EQ(QFile::exists(takePath), c.readOnlyFolder);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(c.target).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, UserMode());
    ::chmod(QFile::encodeName(tmp()).constData(), 0755);
    QFile::remove(takePath);
  }
}

TEST_F(DeviceTest, KilledPausedRecordingIsFoundAsOneAndSavedInOrder) {
  // A recording paused and resumed twice, then killed: three takes, one per stretch, found as one
  // recording meant for the file it was recording into, and saved as one file in their order,
  // without what the card delivered during the pauses.
  ASSERT_TRUE(WriteFile(path("new.wav"), Wav(kFmt, {})));
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("TMP"), tmp());
  child.setProcessEnvironment(env);
  child.start(Child(), {QStringLiteral("record-paused"), path("new.wav"), QStringLiteral("3")});
  ASSERT_TRUE(child.waitForStarted());
  QStringList takes;
  for (int i = 0; i < 3; ++i) takes << WaitForLine(child, QStringLiteral("take "));
  ASSERT_GE(WaitUntilRecorded(child, 1200), 1200);
  Kill(child);

  std::vector<LostTake> found = FindLostTakes({tmp()});
  ASSERT_EQ(found.size(), 3u);
  QByteArray whole;
  for (const QString& take : takes) {
    const QByteArray bytes = ReadFile(take);
    Fd fd = OpenFile(take, O_RDONLY);
    WavLayout layout;
    ASSERT_TRUE(ReadWavLayout(fd.get(), bytes.size(), layout));
    EXPECT_GT(layout.dataBytes, 0);
    whole += bytes.mid(static_cast<qsizetype>(layout.dataOffset), static_cast<qsizetype>(layout.dataBytes));
  }
  const std::vector<LostRecording> recordings = GroupLostTakes(found);
  ASSERT_EQ(recordings.size(), 1u);
  EXPECT_EQ(recordings[0].paths(), takes);
  EXPECT_EQ(recordings[0].target(), path("new.wav"));
  EXPECT_EQ(recordings[0].frames() * 4, whole.size());
  // The card's signal runs on through the pauses: the second stretch does not go on where the first ended.
  EXPECT_NE(whole, VirtualAudioBackend::CaptureBytes({44100, 2, SampleType::S16}, 0, static_cast<std::uint64_t>(whole.size() / 4)));

  ASSERT_EQ(SaveLostRecording(recordings[0].paths(), path("saved.wav")), 0);
  EXPECT_EQ(ReadFile(path("saved.wav")), TakeWav(kFmt, whole));
  EXPECT_TRUE(takeFiles().isEmpty());
  EXPECT_TRUE(QDir(tmp()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(DeviceTest, PiecesOfARecordingJoinedIntoOneTakeHeldByThisProcess) {
  // To be listened to, a recording in pieces becomes one take, which no other search can have
  // while this process holds it, and which keeps the file the recording was meant for.
  const QByteArray data = Pattern(1200);
  QStringList pieces;
  for (int i = 0; i < 2; ++i) {
    DeviceError error = DeviceError::None;
    auto take = TakeFile::Create(tmp(), kFmt, error, 0, {{}, "00000000000000aa", i, path("meant.wav")});
    ASSERT_TRUE(take);
    const QByteArray part = data.mid(i * 600, 600);
    ASSERT_TRUE(take->append(part.constData(), static_cast<size_t>(part.size())));
    pieces << take->path();
  }
  std::optional<HeldTake> joined = JoinLostTakes(pieces, path("meant.wav"));
  ASSERT_TRUE(joined);
  for (const QString& piece : pieces) EXPECT_FALSE(QFile::exists(piece));
  EXPECT_EQ(takeFiles(), QStringList{QFileInfo(joined->path).fileName()});
  EXPECT_EQ(ReadFile(joined->path), TakeWav(kFmt, data));
  EXPECT_TRUE(FindLostTakes({tmp()}).empty());
  EXPECT_EQ(ReadTakeInfo(joined->path)->target, path("meant.wav"));
  ASSERT_EQ(SaveHeldTake(*joined, path("saved.wav")), 0);
  EXPECT_EQ(ReadFile(path("saved.wav")), TakeWav(kFmt, data));
  EXPECT_TRUE(QDir(tmp()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}
