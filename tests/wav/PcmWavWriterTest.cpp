// SPDX-License-Identifier: GPL-3.0-or-later
// The empty PCM WAV file: its bytes, the formats it is written for, and what a failure leaves.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>

#include "context/ProgramState.h"
#include "platform/ScriptedDialogs.h"
#include "support/TestSupport.h"
#include "recording/NewWavFile.h"
#include "support/WavFixture.h"
#include "files/WavReadMessages.h"

namespace {

const QString kTitle = QStringLiteral("VOSKET");

// Sets just the four fields that describe a format and leaves the rest of the state at its
// defaults. The tag is 1 unless a test passes another.
ProgramState Format(int32_t frequency, int16_t bits, int16_t channels, int16_t tag = 1) {
  ProgramState s;
  s.Frequency = frequency;
  s.BitsPerSample = bits;
  s.Channels = channels;
  s.FormatTag = tag;
  return s;
}

// The framework builds a new fixture for each test, so files and recorded boxes don't carry over
// between tests. Within a test that loops over cases they do, hence the clear() calls there.
class PcmWavWriterTest : public ::testing::Test {
 protected:
  void SetUp() override { FailOnUnexpectedBoxes(dialogs); }
  QString path(const QString& name) const { return dir.filePath(name); }
  // The one box a failure shows: its text, with the checks every box of the writer shares.
  QString onlyBoxText() const {
    // With no box, first() would have nothing to return. The placeholder, such as "<0 boxes>",
    // makes the caller's text comparison fail and print the count.
    if (dialogs.shown().size() != 1) return QStringLiteral("<%1 boxes>").arg(dialogs.shown().size());
    const MessageBoxSpec& box = dialogs.shown().first().box;
    EXPECT_EQ(box.title, kTitle);
    EXPECT_EQ(box.icon, MsgIcon::None);
    EXPECT_EQ(box.buttons, MsgButtons::Ok);
    return box.text;
  }
  QTemporaryDir dir;
  ScriptedDialogs dialogs;
};

TEST_F(PcmWavWriterTest, WritesTheWorkedExampleByteForByteAndTheReaderAcceptsIt) {
  const QString file = path("new.wav");
  // The recording's format tag is not consulted: the file is always PCM.
  ASSERT_TRUE(CreateNewPCMWav(dialogs, kTitle, file, Format(44100, 16, 2, /*tag=*/17)));
  // The RIFF size 0x24 is 36, the 44 bytes less the 8 of its own head. The block align is 2 x 16 /
  // 8 = 4 and the byte rate 44100 x 4 = 176400, stored low byte first as 10 B1 02 00. The data
  // size is 0.
  EXPECT_EQ(fixture::ReadFile(file).toHex(' ').toUpper(),
            "52 49 46 46 24 00 00 00 57 41 56 45 66 6D 74 20 10 00 00 00 01 00 02 00 44 AC 00 00 "
            "10 B1 02 00 04 00 10 00 64 61 74 61 00 00 00 00");

  const std::optional<WavHeaderInfo> info = ReadWavHeader(dialogs, kTitle, file);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->dataSize, 0u);
  EXPECT_EQ(info->header.wFormatTag, 1);
  EXPECT_EQ(info->header.nBitsPerSample, 16);
  EXPECT_TRUE(dialogs.shown().isEmpty());
}

// One channel of 4 bits gives 4 / 8 = 0, so the byte rate is 0 too and the file is still written.
// Two channels give 8 / 8 = 1 and 22050 bytes per second. The rate comes from the rounded block
// align, not from the bits.
TEST_F(PcmWavWriterTest, BlockAlignDropsTheRemainderAndTheByteRateFollowsIt) {
  struct Case {
    int32_t rate;
    int16_t bits, channels;
    int16_t blockAlign;
    int32_t bytesPerSecond;
  };
  for (const Case& c : {Case{8000, 8, 1, 1, 8000}, Case{22050, 4, 1, 0, 0}, Case{22050, 4, 2, 1, 22050},
                        Case{96000, 16, 2, 4, 384000}}) {
    SCOPED_TRACE(testing::Message() << c.rate << " Hz " << c.bits << " bits " << c.channels << " ch");
    const QString file = path("f.wav");
    ASSERT_TRUE(CreateNewPCMWav(dialogs, kTitle, file, Format(c.rate, c.bits, c.channels)));
    const QByteArray bytes = fixture::ReadFile(file);
    ASSERT_EQ(bytes.size(), 44);
    // The format fields start at byte 20, after the 12 bytes of RIFF head and form type and the 8
    // bytes of the "fmt " head.
    EXPECT_EQ(bytes.mid(20, 16), fixture::Le16(1) + fixture::Le16(c.channels) + fixture::Le32(c.rate) +
                                     fixture::Le32(c.bytesPerSecond) + fixture::Le16(c.blockAlign) +
                                     fixture::Le16(c.bits));
  }
}

TEST_F(PcmWavWriterTest, ReplacesAnExistingFileCompletely) {
  const QString file = path("old.wav");
  ASSERT_TRUE(fixture::WriteFile(file, QByteArray(5000, 'x')));
  ASSERT_TRUE(CreateNewPCMWav(dialogs, kTitle, file, Format(8000, 8, 1)));
  // Comparing the whole file catches a missing truncation, which would leave old bytes after the
  // 44 new ones.
  EXPECT_EQ(fixture::ReadFile(file), fixture::Wav(1, 1, 8000, 8));
}

TEST_F(PcmWavWriterTest, PathThatCannotBeCreatedFailsWithTheOpenMessage) {
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
  // A missing parent folder, a path that is itself a folder, and an empty path.
  for (const QString& target : {path("missing/new.wav"), path("folder"), QString()}) {
    SCOPED_TRACE(target.toStdString());
    dialogs.clear();
    dialogs.answer(MsgResult::Ok);
    EXPECT_FALSE(CreateNewPCMWav(dialogs, kTitle, target, Format(44100, 16, 2)));
    EXPECT_EQ(onlyBoxText(), "mmioOpen error");
  }
  EXPECT_FALSE(QFileInfo::exists(path("missing")));
  EXPECT_TRUE(QFileInfo(path("folder")).isDir());
}

// 32767 x 2 = 65534 doesn't fit a signed 16-bit field, although divided by 8 it would, so the
// product itself is limited. INT32_MAX x 4 passes 32 bits. The refusal has to come before the file
// is opened for writing, since opening would truncate it.
TEST_F(PcmWavWriterTest, FormatThatOverflowsItsFieldsIsRefusedWithoutTouchingTheFile) {
  struct Case {
    const char* what;
    ProgramState format;
  };
  const Case cases[] = {
      {"channels x bits beyond 16 bits", Format(44100, 32767, 2)},
      {"rate x block align beyond 32 bits", Format(INT32_MAX, 16, 2)},
      {"negative channels", Format(44100, 16, -2)},
      {"negative rate", Format(-44100, 16, 2)},
  };
  const QString file = path("keep.wav");
  const QByteArray original = fixture::Wav(1, 2, 44100, 16, 100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Written anew for each case, so damage done by one can't show up in the next.
    ASSERT_TRUE(fixture::WriteFile(file, original));
    dialogs.clear();
    dialogs.answer(MsgResult::Ok);
    EXPECT_FALSE(CreateNewPCMWav(dialogs, kTitle, file, c.format));
    EXPECT_EQ(onlyBoxText(), "mmioOpen error");
    EXPECT_EQ(fixture::ReadFile(file), original);
  }
}

// A file-size limit makes the write at a chosen offset fail, as a full disk would.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    // Going over the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
    // write fail with an error that the writer can handle.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    // The soft limit alone is lowered. An unprivileged process may not raise a hard limit again,
    // so the destructor could not undo that.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // The limit goes back before the handler, so no write can meet the low limit with the signal
    // active.
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit previous_{};
  void (*previousHandler_)(int) = nullptr;
};

TEST_F(PcmWavWriterTest, WriteThatFailsPartWayRemovesTheNewFileAndNamesTheStep) {
  struct Case {
    rlim_t room;  // bytes that fit before the write fails
    const char* message;
  };
  // The room picks the step that fails: bytes 0 to 19 are the RIFF head, form type and "fmt "
  // head, 20 to 35 the format fields, 36 to 43 the data head. Room for 34 bytes lacks just the
  // bits per sample, and 43 is one byte short of a whole file.
  for (const Case& c : {Case{0, "MMIOERR_CANNOTWRITE"}, Case{12, "MMIOERR_CANNOTWRITE"},
                        Case{20, "PCMWaveHeader write error"}, Case{30, "PCMWaveHeader write error"},
                        Case{34, "PCMWaveHeader write error"}, Case{36, "MMIOERR_CANNOTWRITE"},
                        Case{43, "MMIOERR_CANNOTWRITE"}}) {
    SCOPED_TRACE(testing::Message() << "room for " << c.room << " bytes");
    const QString file = path("partial.wav");
    dialogs.clear();
    dialogs.answer(MsgResult::Ok);
    bool written;
    {
      // The limit holds for the whole process, so this scope ends before the checks and the next
      // case run.
      FileSizeLimit limit(c.room);
      written = CreateNewPCMWav(dialogs, kTitle, file, Format(44100, 16, 2));
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(onlyBoxText(), c.message);
    EXPECT_FALSE(QFileInfo::exists(file));
  }
}

}  // namespace
