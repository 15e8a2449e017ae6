// SPDX-License-Identifier: GPL-3.0-or-later
// The device killed in a child process at chosen points: a recording leaves a valid take holding
// all but at most the last second; a save leaves the target old or new, never a mixture.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sndfile.h>

#include <QElapsedTimer>
#include <QProcess>

#include "RecordingChild.h"
#include "WaveDeviceFixture.h"
#include "platform/PosixFile.h"
#include "wav/RiffReader.h"

using namespace wavtest;

namespace {
const QByteArray kFmt = Fmt(1, 2, 44100, 16);

// The hidden files of saves in folder, by name.
std::string Leftovers(const QString& folder) {
  return QDir(folder).entryList({QStringLiteral(".~vosket-*")}, QDir::Hidden | QDir::Files).join(' ').toStdString();
}

}  // namespace

TEST_F(DeviceTest, KilledWhileRecordingLeavesAValidTake) {
  ASSERT_TRUE(WriteFile(path("new.wav"), Wav(kFmt, {})));
  for (int killAtMs : {300, 1700}) {
    SCOPED_TRACE(killAtMs);
    QProcess child;
    StartRecordingChild(child, tmp(), path("new.wav"));
    ASSERT_TRUE(child.waitForStarted());
    const QString take = WaitForLine(child, QStringLiteral("take "));
    const qint64 recorded = WaitUntilRecorded(child, killAtMs);
    Kill(child);
    ASSERT_GE(recorded, killAtMs) << "the child stopped reporting";

    const QByteArray bytes = ReadFile(take);
    Fd fd = OpenFile(take, O_RDONLY);
    WavLayout layout;
    ASSERT_TRUE(ReadWavLayout(fd.get(), bytes.size(), layout));
    EXPECT_TRUE(layout.dataSizeExact);
    const qint64 frames = layout.frames();
    EXPECT_GE(frames, (recorded - 1000) * 44100 / 1000);
    EXPECT_LE(frames, (recorded + 50) * 44100 / 1000);
    EXPECT_EQ(bytes.mid(static_cast<qsizetype>(layout.dataOffset), static_cast<qsizetype>(frames * 4)),
              VirtualAudioBackend::CaptureBytes({44100, 2, SampleType::S16}, 0, static_cast<std::uint64_t>(frames)));
    QFile::remove(take);
  }
}

TEST_F(DeviceTest, KilledAroundTheSwitchToRf64LeavesAValidTake) {
  // A take that starts as a hole of data 500 ms short of the RIFF limit (44.1 kHz 16-bit stereo)
  // and is killed before and after it turns into RF64.
  const qint64 header = 44 + 36;
  const qint64 start = (0xFFFFFFFFLL - (header - 8) - 500 * 176400 / 1000) / 4 * 4;
  for (const auto& [killAtMs, rf64] : {std::pair{300, false}, std::pair{1700, true}}) {
    SCOPED_TRACE(killAtMs);
    QProcess child;
    child.start(Child(), {QStringLiteral("take"), tmp(), QString::number(start)});
    ASSERT_TRUE(child.waitForStarted());
    const QString take = WaitForLine(child, QStringLiteral("take "));
    const qint64 recorded = WaitUntilRecorded(child, killAtMs);
    Kill(child);
    ASSERT_GE(recorded, killAtMs) << "the child stopped reporting";

    Fd fd = OpenFile(take, O_RDONLY);
    WavLayout layout;
    ASSERT_TRUE(ReadWavLayout(fd.get(), FileSize(fd.get()), layout));
    EXPECT_EQ(layout.rf64, rf64);
    EXPECT_TRUE(layout.dataSizeExact);
    EXPECT_EQ(layout.dataOffset, header);
    const qint64 frames = layout.frames() - start / 4;
    EXPECT_GE(frames, (recorded - 1000) * 44100 / 1000);
    EXPECT_LE(frames, (recorded + 50) * 44100 / 1000);
    QByteArray tail(static_cast<qsizetype>(frames * 4), 0);
    ASSERT_TRUE(PreadAll(fd.get(), tail.data(), static_cast<size_t>(tail.size()), static_cast<off_t>(header + start)));
    EXPECT_EQ(tail, VirtualAudioBackend::CaptureBytes({44100, 2, SampleType::S16}, 0, static_cast<std::uint64_t>(frames)));
    SF_INFO info{};
    SNDFILE* sf = sf_open(QFile::encodeName(take).constData(), SFM_READ, &info);
    ASSERT_TRUE(sf);
    sf_close(sf);
    EXPECT_EQ(info.frames, layout.frames());
    QFile::remove(take);
  }
}

TEST_F(DeviceTest, KilledWhileSavingLeavesTheOldFileOrTheNew) {
  const QByteArray data = Pattern(48 << 20, 3);  // 48 MiB: a save takes long enough to be caught in it
  const QByteArray oldFile = Wav(kFmt, data, Chunk("LIST", "keep"));
  const qint64 cut = 4410 * 4;  // the first 4410 frames, or what a tail cut keeps
  struct Edit {
    const char* name;
    QStringList range;
    QByteArray newFile;
  };
  const qint64 frames = data.size() / 4;
  const std::vector<Edit> edits = {
      {"head cut, new file renamed over", {"0", "4410"}, Wav(kFmt, data.mid(cut), Chunk("LIST", "keep"))},
      {"tail cut in place", {"4410", QString::number(frames)}, Wav(kFmt, data.left(cut), Chunk("LIST", "keep"))},
  };
  for (const Edit& e : edits) {
    for (int delayUs : {0, 500, 2000, 5000, 20000, 80000}) {
      SCOPED_TRACE(std::string(e.name) + " after " + std::to_string(delayUs) + " us");
      ASSERT_TRUE(WriteFile(path("song.wav"), oldFile));
      QProcess child;
      child.start(Child(), QStringList{QStringLiteral("save"), path("song.wav"), path("song.wav")} + e.range);
      ASSERT_EQ(WaitForLine(child, QStringLiteral("saving")), QString());
      QThread::usleep(static_cast<unsigned long>(delayUs));
      Kill(child);
      const QByteArray now = ReadFile(path("song.wav"));
      if (e.name[0] == 't') {
        // In place the header is rewritten first: until the cut, the old bytes stay behind the
        // new sizes, and a reader sees the new file.
        Fd fd = OpenFile(path("song.wav"), O_RDONLY);
        WavLayout layout;
        ASSERT_TRUE(ReadWavLayout(fd.get(), now.size(), layout));
        const bool isOld = now == oldFile;
        const bool readsNew = layout.dataSizeExact && now.left(static_cast<qsizetype>(layout.dataOffset + layout.dataBytes)) ==
                                                         e.newFile.left(static_cast<qsizetype>(layout.dataOffset + layout.dataBytes)) &&
                              layout.dataBytes == cut;
        EXPECT_TRUE(isOld || readsNew);
      } else {
        EXPECT_TRUE(now == oldFile || now == e.newFile);
      }
      EXPECT_EQ(Leftovers(dir.path()), "");  // nothing half written stays beside it
    }
  }
}

TEST_F(DeviceTest, SaveRemovesOnlyWhatSavesOfDeadProcessesProvablyLeft) {
  // Where the file system cannot write an unnamed file, a save writes a hidden one named after its
  // process; a later save into that folder removes what a dead process left, and nothing else.
  const pid_t dead = ::fork();
  if (dead == 0) ::_exit(0);
  ASSERT_GT(dead, 0);
  ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
  QFile initStat(QStringLiteral("/proc/1/stat"));
  ASSERT_TRUE(initStat.open(QIODevice::ReadOnly));
  const QByteArray initStart = initStat.readAll().split(')').last().split(' ').value(20);  // init never dies
  const QByteArray wav = Wav(kFmt, Pattern(100));
  const auto name = [](auto pid, const QByteArray& started) {
    return QStringLiteral(".~vosket-%1-%2-a1B2c3.saving").arg(pid).arg(QString::fromLatin1(started));
  };
  const struct {
    const char* what;
    QString name;
    QByteArray content;  // empty with link: a link to song.wav
    bool link;
    bool removed;
  } cases[] = {
      {"a dead save's file", name(dead, "4242"), wav, false, true},
      {"a dead save's empty file", name(dead, "4243"), {}, false, true},
      {"its id now another process's", name(1, initStart + "7"), wav, false, true},
      {"a living save's file", name(1, initStart), wav, false, false},
      {"not a save's content", name(dead, "4244"), "a user's notes", false, false},
      {"a link to a WAV file", name(dead, "4245"), {}, true, false},
      {"the old form of the name", QStringLiteral(".~vosket-%1-a1B2c3").arg(dead), wav, false, false},
      {"another name", QStringLiteral(".~vosket-notes"), wav, false, false},
  };
  ASSERT_TRUE(WriteFile(path("song.wav"), Wav(kFmt, Pattern(4000))));
  for (const auto& c : cases) {
    if (c.link) ASSERT_TRUE(QFile::link(path("song.wav"), path(c.name)));
    else ASSERT_TRUE(WriteFile(path(c.name), c.content));
  }
  ASSERT_EQ(dev.open(path("song.wav")), DeviceError::None);
  ASSERT_EQ(dev.deleteFrames(0, 220), DeviceError::None);
  ASSERT_EQ(dev.save(), DeviceError::None);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(QFileInfo::exists(path(c.name)) || QFileInfo(path(c.name)).isSymLink(), !c.removed);
  }
}
