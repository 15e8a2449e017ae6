// SPDX-License-Identifier: GPL-3.0-or-later
// Deleting ranges and saving: the saved file byte for byte, the chunks kept, the fast paths, and
// failures that must leave every file as it was.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "WaveDeviceFixture.h"

using namespace wavtest;

namespace {
const QByteArray kFmt = Fmt(1, 1, 8000, 16);  // 2 bytes a frame, 8 frames (16 bytes) a millisecond
// The length 5 is given so that the closing NUL is kept, as the size field before it says; a plain
// literal would end at it. The payload is 8 + 4 + 5 = 17 bytes, an odd size as well.
const QByteArray kList = Chunk("LIST", QByteArray("INFOISFT") + Le32(5) + QByteArray("test\0", 5));
const QByteArray kOdd = Chunk("zzzz", "odd");  // a chunk with a pad byte

// Tells a file changed in place from one that was replaced: truncating keeps the inode, while
// renaming another file onto the path brings that file's own. A path that does not exist gives 0,
// as st starts zeroed.
ino_t Inode(const QString& p) {
  struct stat st {};
  ::stat(p.toLocal8Bit().constData(), &st);
  return st.st_ino;
}
}  // namespace

TEST_F(DeviceTest, DeleteAndSaveGiveTheExpectedFileWithOtherChunksKept) {
  const QByteArray data = Pattern(1000 * 16);  // one second
  struct Cut {
    const char* name;
    qint64 from, to;  // frames
    // The data bytes expected after the cut, at twice the frame numbers. The middle cut keeps
    // bytes 0 to 3200 and 11200 to 16000, which is 8000 bytes or 4000 frames.
    QByteArray kept;
  };
  const std::vector<Cut> cuts = {
      {"head", 0, 1600, data.mid(1600 * 2)},
      {"tail", 5600, 8000, data.left(5600 * 2)},
      {"middle", 1600, 5600, data.left(1600 * 2) + data.mid(5600 * 2)},
      {"everything", 0, 8000, {}},
      {"nothing", 2400, 2400, data},
  };
  for (const Cut& c : cuts) {
    SCOPED_TRACE(c.name);
    openWav("cut.wav", Wav(kFmt, data, kList, kOdd));
    // The end is exclusive, so 2400 to 2400 is an empty range: it is accepted and changes nothing.
    // Cutting everything is allowed too and leaves an empty data chunk.
    ASSERT_EQ(dev.deleteFrames(c.from, c.to), DeviceError::None);
    EXPECT_EQ(dev.lengthFrames(), static_cast<qint64>(c.kept.size() / 2));
    ASSERT_EQ(dev.save(), DeviceError::None);
    EXPECT_EQ(ReadFile(path("cut.wav")), Wav(kFmt, c.kept, kList, kOdd));
    EXPECT_EQ(dev.lengthFrames(), static_cast<qint64>(c.kept.size() / 2));  // holds the saved file
    dev.close();
    // No working file may stay behind. QDir leaves out names that start with a dot unless Hidden
    // is asked for, and the check would then pass whatever was there.
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral(".~vosket-*")}, QDir::Hidden | QDir::Files).isEmpty());
  }
}

TEST_F(DeviceTest, CutToTheLengthReachesTheLastFrame) {
  // 8003 frames: a cut from frame 7200 to the length removes the three frames past the last whole
  // millisecond too.
  const QByteArray data = Pattern(8003 * 2);
  openWav("a.wav", Wav(kFmt, data));
  ASSERT_EQ(dev.lengthFrames(), 8003);
  ASSERT_EQ(dev.deleteFrames(7200, dev.lengthFrames()), DeviceError::None);
  ASSERT_EQ(dev.save(), DeviceError::None);
  EXPECT_EQ(ReadFile(path("a.wav")), Wav(kFmt, data.left(7200 * 2)));
  // 7200 frames are left after the save, so an end of 7201 is one too many. The second range is
  // refused because it ends before it starts.
  EXPECT_EQ(dev.deleteFrames(0, 7201), DeviceError::OutOfRange);
  EXPECT_EQ(dev.deleteFrames(4000, 3200), DeviceError::OutOfRange);
}

TEST_F(DeviceTest, FrameCallsCutExactlyTheFramesAskedFor) {
  // Ranges between whole milliseconds (8 frames each), and the frames past the last one.
  const QByteArray data = Pattern(8003 * 2);
  openWav("a.wav", Wav(kFmt, data));
  ASSERT_EQ(dev.lengthFrames(), 8003);
  ASSERT_EQ(dev.seek(4000), DeviceError::None);
  EXPECT_EQ(dev.positionFrames(), 4000);
  // The three refused ranges must leave length and position alone: the counts checked further down
  // start from 8003 and 4000.
  EXPECT_EQ(dev.deleteFrames(-1, 3), DeviceError::OutOfRange);
  EXPECT_EQ(dev.deleteFrames(6, 5), DeviceError::OutOfRange);
  EXPECT_EQ(dev.deleteFrames(0, 8004), DeviceError::OutOfRange);
  // The later range goes first, so the numbers of the second cut still match the original data.
  // Four frames go here and eight in the next cut: 8003 - 4 - 8 = 7991, and the position moves
  // from 4000 to 3992.
  ASSERT_EQ(dev.deleteFrames(7999, 8003), DeviceError::None);
  ASSERT_EQ(dev.deleteFrames(5, 13), DeviceError::None);  // before the position: it moves back with its sound
  EXPECT_EQ(dev.positionFrames(), 3992);
  EXPECT_EQ(dev.lengthFrames(), 7991);
  ASSERT_EQ(dev.save(), DeviceError::None);
  EXPECT_EQ(ReadFile(path("a.wav")), Wav(kFmt, data.left(5 * 2) + data.mid(13 * 2, (7999 - 13) * 2)));
}

TEST_F(DeviceTest, TailCutIsSavedInPlaceAndHeadCutThroughANewFile) {
  const QByteArray data = Pattern(1000 * 16);
  openWav("a.wav", Wav(kFmt, data, kList));
  const ino_t before = Inode(path("a.wav"));
  ASSERT_EQ(dev.deleteFrames(4800, 8000), DeviceError::None);
  ASSERT_EQ(dev.save(), DeviceError::None);
  EXPECT_EQ(Inode(path("a.wav")), before);  // truncated, not rewritten
  EXPECT_EQ(ReadFile(path("a.wav")), Wav(kFmt, data.left(600 * 16), kList));
  // Frames now count from the file just saved, which has 4800. Taking 800 off its head leaves
  // 4000, the original's bytes 1600 to 9600.
  ASSERT_EQ(dev.deleteFrames(0, 800), DeviceError::None);
  ASSERT_EQ(dev.save(), DeviceError::None);
  EXPECT_NE(Inode(path("a.wav")), before);
  EXPECT_EQ(ReadFile(path("a.wav")), Wav(kFmt, data.mid(100 * 16, 500 * 16), kList));
}

TEST_F(DeviceTest, ASingleTakeIsRenamedToTheTarget) {
  openWav("template.wav", Wav(kFmt, {}));
  QSignalSpy finished(&dev, &WaveDevice::finished);
  ASSERT_EQ(dev.record(0, 2000), DeviceError::None);
  ASSERT_EQ(runToEnd(finished), DeviceError::None);
  const QString take = dev.takeFilePath();
  // Read before the save, because the take's name is gone afterwards.
  const ino_t takeInode = Inode(take);
  ASSERT_EQ(dev.save(path("song.wav")), DeviceError::None);
  EXPECT_EQ(Inode(path("song.wav")), takeInode);
  EXPECT_FALSE(QFile::exists(take));
  // TakeWav and not Wav: a rename keeps the header the take was recorded with.
  EXPECT_EQ(ReadFile(path("song.wav")), TakeWav(kFmt, VirtualAudioBackend::CaptureBytes({8000, 1, SampleType::S16}, 0, 2000)));
  EXPECT_EQ(dev.path(), path("song.wav"));
  EXPECT_EQ(ReadFile(path("template.wav")), Wav(kFmt, {}));
}

TEST_F(DeviceTest, FailedSaveLeavesTargetAndTakeIntact) {
  const QByteArray data = Pattern(400 * 16);
  openWav("a.wav", Wav(kFmt, data));
  ASSERT_EQ(dev.seek(1600), DeviceError::None);
  QSignalSpy finished(&dev, &WaveDevice::finished);
  // Recording inserts rather than overwrites: 3200 frames plus these 800 make the 4000 checked
  // below.
  ASSERT_EQ(dev.record(1600, 2400), DeviceError::None);
  ASSERT_EQ(runToEnd(finished), DeviceError::None);
  const QString take = dev.takeFilePath();
  const QByteArray takeBytes = ReadFile(take);

  EXPECT_EQ(dev.save(path("no/such/folder/x.wav")), DeviceError::FileNotSaved);
  // A disk that fills up during the save.
  struct rlimit old {};
  getrlimit(RLIMIT_FSIZE, &old);
  // Going over the file size limit raises SIGXFSZ, which ends the process by default. When it is
  // ignored, the write fails with an error that the save can report.
  auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  // Less than the save has to write, about 8000 bytes of samples. Only the soft limit is lowered,
  // so it can be raised again without privileges.
  small.rlim_cur = 4096;
  setrlimit(RLIMIT_FSIZE, &small);
  const DeviceError full = dev.save();
  // Put back before anything is checked, since the limit holds for every file this process writes.
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(full, DeviceError::DiskFull);

  EXPECT_EQ(ReadFile(path("a.wav")), Wav(kFmt, data));
  EXPECT_EQ(ReadFile(take), takeBytes);
  EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral(".~vosket-*")}, QDir::Hidden | QDir::Files).isEmpty());
  EXPECT_EQ(dev.lengthFrames(), 4000);  // the device still holds the recording: try again
  ASSERT_EQ(dev.save(), DeviceError::None);
  const QByteArray rec = VirtualAudioBackend::CaptureBytes({8000, 1, SampleType::S16}, 0, 800);
  EXPECT_EQ(ReadFile(path("a.wav")), Wav(kFmt, data.left(200 * 16) + rec + data.mid(200 * 16)));
}

TEST_F(DeviceTest, EditsWaitWhileTheDeviceIsBusy) {
  openWav("a.wav", Wav(kFmt, Pattern(400 * 16)));
  ASSERT_EQ(dev.play(), DeviceError::None);
  EXPECT_EQ(dev.deleteFrames(0, 800), DeviceError::DeviceBusy);
  EXPECT_EQ(dev.save(), DeviceError::DeviceBusy);
  dev.stop();
  EXPECT_EQ(dev.deleteFrames(0, 800), DeviceError::None);
}

TEST_F(DeviceTest, InterruptedCutInPlaceReadsAsTheNewFileAndTheNextSaveFinishesIt) {
  // 8-bit mono: the kept data has an odd size and needs its pad byte.
  const QByteArray fmt8 = Fmt(1, 1, 8000, 8);
  const QByteArray data = Pattern(8000);
  const QByteArray expected = Wav(fmt8, data.left(4001));
  // What a crash between the header rewrite and the truncation leaves: new sizes, old bytes after.
  QByteArray crashed = Wav(fmt8, data);
  // The 44 bytes are the RIFF header (12), the fmt chunk (24) and the data chunk's id and size
  // (8). The file stays 8044 bytes long, while its header now describes 4046.
  crashed.replace(0, 44, expected.left(44));
  openWav("a.wav", crashed);
  // The length comes from the header's data size, not from the bytes present.
  EXPECT_EQ(dev.lengthFrames(), 4001);
  // Nothing was edited since the open, yet the save must still drop the leftover bytes. The pad
  // byte's place, offset 44 + 4001 = 4045, holds an old sample until then.
  ASSERT_EQ(dev.save(), DeviceError::None);
  EXPECT_EQ(ReadFile(path("a.wav")), expected);  // cut to the RIFF end, the pad byte zero
}

TEST_F(DeviceTest, SavedFilesKeepTheModeOfWhatTheyReplaceElseTheUmasks) {
  const QByteArray data = Pattern(1000 * 16);
  // The mask drops the file type bits and keeps the permissions with setuid, setgid and sticky.
  auto Mode = [](const QString& p) {
    struct stat st {};
    ::stat(p.toLocal8Bit().constData(), &st);
    return st.st_mode & 07777;
  };
  auto recordTake = [&] {
    openWav("template.wav", Wav(kFmt, {}));
    QSignalSpy finished(&dev, &WaveDevice::finished);
    ASSERT_EQ(dev.record(0, 2000), DeviceError::None);
    ASSERT_EQ(runToEnd(finished), DeviceError::None);
  };
  // The mode is set by chmod because the umask would trim one given at creation.
  auto openWithMode = [&](mode_t mode) {
    ASSERT_TRUE(WriteFile(path("a.wav"), Wav(kFmt, data)));
    ASSERT_EQ(::chmod(path("a.wav").toLocal8Bit().constData(), mode), 0);
    ASSERT_EQ(dev.open(path("a.wav")), DeviceError::None);
  };
  struct Case {
    const char* name;
    std::function<void()> prepare;
    QString target;
    std::optional<mode_t> kept;  // else 0666 less the umask
  };
  // A new file must not take over the mode of its source: the copy comes from a 0604 file and
  // still gets the umask's mode. Where the target exists, its own mode wins, even over that of a
  // take renamed onto it.
  const std::vector<Case> cases = {
      {"new file from the take", recordTake, path("new.wav"), {}},
      {"new file by copy", [&] { openWithMode(0604); ASSERT_EQ(dev.deleteFrames(0, 800), DeviceError::None); }, path("new.wav"), {}},
      {"replaced by the take",
       [&] {
         ASSERT_TRUE(WriteFile(path("old.wav"), Wav(kFmt, {})));
         ASSERT_EQ(::chmod(path("old.wav").toLocal8Bit().constData(), 0640), 0);
         recordTake();
       },
       path("old.wav"), 0640},
      {"replaced by copy", [&] { openWithMode(0604); ASSERT_EQ(dev.deleteFrames(0, 800), DeviceError::None); }, path("a.wav"), 0604},
      {"cut in place", [&] { openWithMode(0604); ASSERT_EQ(dev.deleteFrames(4800, 8000), DeviceError::None); }, path("a.wav"), 0604},
  };
  // With two masks, a fixed mode in the save could not pass: new files must come out as 0644 under
  // 022 and 0600 under 077.
  for (mode_t mask : {022, 077}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", umask 0" + QString::number(mask, 8).toStdString());
      // Set before prepare, so that a take is recorded under the same umask as the save.
      const mode_t old = ::umask(mask);
      c.prepare();
      ASSERT_EQ(dev.save(c.target), DeviceError::None);
      EXPECT_EQ(Mode(c.target), c.kept.value_or(0666 & ~mask));
      dev.close();
      ::umask(old);
      // A new.wav left over would turn the next new file case into a replacement, which keeps the
      // old mode.
      QFile::remove(path("new.wav"));
      QFile::remove(path("old.wav"));
    }
  }
}

TEST_F(DeviceTest, SavedFilesKeepTheOwnerOfWhatTheyReplace) {
  // Only root may give a file to another user: what a save does as root is what this shows.
  if (::geteuid() != 0) GTEST_SKIP() << "needs root";
  constexpr uid_t kNobody = 65534;
  constexpr gid_t kNogroup = 65534;
  const QByteArray data = Pattern(1000 * 16);
  // Given away before it is opened: a file changed while open is not saved over.
  auto giveAway = [&](const QString& p) {
    // As root, files made by the test or the save belong to root at first, so this owner can only
    // survive if the save carries it over.
    ASSERT_EQ(::chown(p.toLocal8Bit().constData(), kNobody, kNogroup), 0);
    ASSERT_EQ(::chmod(p.toLocal8Bit().constData(), 0640), 0);
  };
  auto openGivenAway = [&] {
    ASSERT_TRUE(WriteFile(path("a.wav"), Wav(kFmt, data)));
    giveAway(path("a.wav"));
    ASSERT_EQ(dev.open(path("a.wav")), DeviceError::None);
  };
  struct Case {
    const char* name;
    std::function<void()> prepare;
  };
  const std::vector<Case> cases = {
      {"head cut", [&] { openGivenAway(); ASSERT_EQ(dev.deleteFrames(0, 800), DeviceError::None); }},
      {"both ends cut", [&] {
         openGivenAway();
         // A tail cut alone could be saved in place, where the owner stays by itself; the head cut
         // after it calls for a new file.
         ASSERT_EQ(dev.deleteFrames(5600, 8000), DeviceError::None);
         ASSERT_EQ(dev.deleteFrames(0, 800), DeviceError::None);
       }},
      {"replaced by the take", [&] {
         ASSERT_TRUE(WriteFile(path("a.wav"), Wav(kFmt, {})));
         // Here the device never opens a.wav: the owner and mode must come from the file at the
         // save's target, not from the template or the take.
         giveAway(path("a.wav"));
         openWav("template.wav", Wav(kFmt, {}));
         QSignalSpy finished(&dev, &WaveDevice::finished);
         ASSERT_EQ(dev.record(0, 2000), DeviceError::None);
         ASSERT_EQ(runToEnd(finished), DeviceError::None);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.prepare();
    ASSERT_EQ(dev.save(path("a.wav")), DeviceError::None);
    struct stat st {};
    ASSERT_EQ(::stat(path("a.wav").toLocal8Bit().constData(), &st), 0);
    EXPECT_EQ(st.st_uid, kNobody);
    EXPECT_EQ(st.st_gid, kNogroup);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    dev.close();
    QFile::remove(path("a.wav"));
  }
}
