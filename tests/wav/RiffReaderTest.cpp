// SPDX-License-Identifier: GPL-3.0-or-later
// The RIFF walk: each check with its message on a small crafted file, the layouts it accepts,
// and sizes it must not trust.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <fcntl.h>
#include <sys/stat.h>

#include "platform/PosixFile.h"
#include "platform/ScriptedDialogs.h"
#include "support/TestSupport.h"
#include "support/WavFixture.h"
#include "files/WavReadMessages.h"

using namespace fixture;

namespace {

// Feeds ReadWavHeader files built byte by byte and checks which step of its walk accepts or
// refuses them. The fixture's chunk helpers and Rf64 make the bytes, and read() stores them and
// passes the file to the reader. A refused file must give an empty result and one box whose text
// belongs to the failed step; an accepted one must give the header fields and data size without a
// box. The refusals also compare the number of open descriptors before and after.
const QString kTitle = QStringLiteral("VOSKET");

// Counts the process's entries in Linux's /proc. Listing the directory may itself hold a
// descriptor, but that adds the same to both counts, so only their difference means anything.
int OpenDescriptors() { return static_cast<int>(QDir("/proc/self/fd").entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size()); }

class WavHeaderReaderTest : public ::testing::Test {
 protected:
  void SetUp() override { FailOnUnexpectedBoxes(dialogs); }
  // Each call overwrites the same file, so a case's bytes are gone once the next one is read.
  std::optional<WavHeaderInfo> read(const QByteArray& bytes) {
    const QString file = dir.filePath("t.wav");
    EXPECT_TRUE(WriteFile(file, bytes));
    return ReadWavHeader(dialogs, kTitle, file);
  }
  QTemporaryDir dir;
  ScriptedDialogs dialogs;
};

// A whole chunk of 24 bytes, an 8-byte head and 16 bytes of fields. The RIFF sizes worked out
// below count on this.
const QByteArray kFmt = Chunk("fmt ", FmtBody(1, 2, 44100, 16));

// The low half comes first, which makes the eight bytes little-endian as a whole.
QByteArray Le64(quint64 v) { return Le32(static_cast<uint32_t>(v)) + Le32(static_cast<uint32_t>(v >> 32)); }
// The room for a ds64 chunk that files which may grow past 4 GiB keep first.
const QByteArray kJunk = Chunk("JUNK", QByteArray(28, '\0'));
// An RF64 file: its 32-bit sizes 0xFFFFFFFF (the data's unless given), the real ones in ds64.
QByteArray Rf64(qint64 riffSize, qint64 dataSize, const QByteArray& data, uint32_t dataField = 0xFFFFFFFF) {
  // The ds64 body is 8 + 8 + 8 + 4 = 28 bytes, as many as kJunk keeps free, and 36 with its head.
  // With 10 data bytes the file has 12 + 36 + 24 + 8 + 10 = 90 bytes and Rf64RiffSize gives 82,
  // which is 90 less the 8-byte head. The data head is put together by hand, so its size field
  // need not agree with the bytes that follow.
  return "RF64" + Le32(0xFFFFFFFF) + "WAVE" + Chunk("ds64", Le64(riffSize) + Le64(dataSize) + Le64(0) + Le32(0)) +
         kFmt + "data" + Le32(dataField) + data;
}
// The RIFF size of an RF64 file of that many data bytes, counted as in a plain one.
qint64 Rf64RiffSize(qint64 dataBytes) { return 4 + 36 + kFmt.size() + 8 + dataBytes; }

TEST_F(WavHeaderReaderTest, EachFailedCheckShowsItsOwnMessageAndClosesTheFile) {
  const QString riffSearch = "指定のWAVファイルでRIFFチャンク検索中にmmioDescendのエラーです。\n";
  const QString notRiff = "指定のWAVファイルの始めにRIFFチャンクがありませんので不正なWAVファイルです。\n";
  const QString notWave = "指定のWAVファイルのRIFFチャンク中でWAVEデータと確認できませんでした。\n";
  const QString fmtDescend = "指定のWAVファイルでmmioDescendのエラーです。\n";
  const QString notFmt = "指定のWAVファイルの始めにFMTチャンクがありませんので不正なWAVファイルです。\n";
  const QString shortHeader = "指定のWAVファイルでPCMWaveHeader読み込みエラーです。\n";
  const QString noBits = "指定のWAVファイルでnBitsPerSampleが読取れませんでした。\n";
  const QString noData = "指定のWAVファイルでDATAチャンクが見つかりませんでした。\n";
  struct Case {
    const char* what;
    QByteArray bytes;
    QString message;
  };
  const Case cases[] = {
      {"empty file", {}, riffSearch},
      {"shorter than a chunk head", QByteArray("RIFF\x24\0\0", 7), riffSearch},
      {"RIFF without form type", QByteArray("RIFF\x24\0\0\0", 8), riffSearch},
      {"lower-case riff", "riff" + Le32(36) + "WAVE" + kFmt, notRiff},
      {"big-endian RIFX", "RIFX" + Le32(36) + "WAVE" + kFmt, notRiff},
      {"LIST of form WAVE", Chunk("LIST", "WAVE" + kFmt), notRiff},
      {"video file", Riff(Chunk("avih", QByteArray(56, '\0')), "AVI "), notWave},
      {"lower-case wave", Riff(kFmt, "wave"), notWave},
      {"nothing after the form type", Riff({}), fmtDescend},
      {"half a subchunk head", Riff("fmt "), fmtDescend},
      {"RF64 without ds64", "RF64" + Le32(0xFFFFFFFF) + "WAVE" + kFmt + Chunk("data", {}), riffSearch},
      {"RF64 with ds64 cut short", "RF64" + Le32(0xFFFFFFFF) + "WAVE" + Chunk("ds64", QByteArray(20, '\0')), riffSearch},
      {"ds64 RIFF size past the file", Rf64(Rf64RiffSize(10) + 2, 10, QByteArray(10, 'x')), riffSearch},
      {"ds64 data size past its RIFF size", Rf64(60, 100, QByteArray(100, 'x')), riffSearch},
      {"ds64 data size past the file", Rf64(Rf64RiffSize(10), 12, QByteArray(10, 'x')),
       "指定のWAVファイルでDATAチャンク検索中にmmioDescendのエラーです。\n"},
      {"upper-case FMT", Riff(Chunk("FMT ", FmtBody(1, 2, 44100, 16)) + Chunk("data", {})), notFmt},
      // A data chunk that runs to the end of the file holds whatever follows its head.
      {"fmt after a data chunk of size 0 in an unfinished file",
       "RIFF" + Le32(8) + "WAVE" + Chunk("data", {}) + kFmt, notFmt},
      {"header cut after 10 bytes", Riff("fmt " + Le32(16) + FmtBody(1, 2, 44100, 16).left(10)), shortHeader},
      {"header cut after 14 bytes", Riff("fmt " + Le32(16) + FmtBody(1, 2, 44100, 16).left(14)), noBits},
      // Written by hand: a RIFF chunk of odd size would get a pad byte, and with it a 16th byte.
      {"header cut after 15 bytes", "RIFF" + Le32(35) + "WAVEfmt " + Le32(16) + FmtBody(1, 2, 44100, 16).left(15), noBits},
      {"no data chunk", Riff(kFmt + Chunk("LIST", "INFO")), noData},
      {"upper-case DATA", Riff(kFmt + Chunk("DATA", {})), noData},
      {"data head cut short", Riff(kFmt + "data" + Le16(0)), noData},
      {"fmt size beyond the file", Riff(Chunk("fmt ", FmtBody(1, 2, 44100, 16), 0xFFFFFFFF) + Chunk("data", {})), noData},
      {"chunk before data with size 0xFFFFFFFF",
       Riff(kFmt + Chunk("junk", QByteArray(8, 'j'), 0xFFFFFFFF) + Chunk("data", {})), noData},
      {"more chunk heads before data than a walk reads",
       Riff(kFmt + Chunk("none", {}).repeated(kMaxChunkHeads) + Chunk("data", {})),
       "指定のWAVファイルでDATAチャンク検索中にmmioDescendのエラーです。\n"},
  };
  const int descriptorsBefore = OpenDescriptors();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs.clear();
    dialogs.answer(MsgResult::Ok);
    EXPECT_FALSE(read(c.bytes));
    ASSERT_EQ(dialogs.shown().size(), 1);
    const MessageBoxSpec& box = dialogs.shown().first().box;
    EXPECT_EQ(box.text, c.message);
    EXPECT_EQ(box.title, kTitle);
    EXPECT_EQ(box.icon, MsgIcon::None);
    EXPECT_EQ(box.buttons, MsgButtons::Ok);
    // The device's one walk of an open refuses the file with the same check.
    const QString file = dir.filePath("t.wav");
    const Fd fd = OpenFile(file, O_RDONLY);
    ASSERT_TRUE(fd.valid());
    WavLayout layout;
    EXPECT_EQ(WavHeaderErrorText(WalkWavLayout(fd.get(), FileSize(fd.get()), layout), file), c.message);
  }
  EXPECT_EQ(OpenDescriptors(), descriptorsBefore);
}

TEST_F(WavHeaderReaderTest, FileThatCannotBeOpenedNamesItsPath) {
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
  // A named pipe is not opened at all: opening one for reading would wait for a writer.
  const QString pipe = dir.filePath("pipe.wav");
  ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  for (const QString& path : {dir.filePath("missing.wav"), dir.filePath("folder"), pipe, QString()}) {
    SCOPED_TRACE(path.toStdString());
    dialogs.clear();
    dialogs.answer(MsgResult::Ok);
    EXPECT_FALSE(ReadWavHeader(dialogs, kTitle, path));
    // The kinds of failure are not told apart: the text is the same for a missing file, a folder
    // and a pipe, and only the path at its end differs.
    EXPECT_EQ(dialogs.texts(), QStringList{"指定のWAVファイルがmmioで開けませんでした。\nfile: " + path});
  }
}

TEST_F(WavHeaderReaderTest, AcceptedLayoutsGiveTheHeaderAndTheDataSize) {
  struct Expected {
    int16_t tag, channels;
    int32_t rate, avg;
    int16_t align, bits;
    uint32_t dataSize;
  };
  struct Case {
    const char* what;
    QByteArray bytes;
    Expected e;
  };
  const Expected stereo16{1, 2, 44100, 176400, 4, 16, 0};
  const Case cases[] = {
      {"the 44-byte empty file", Wav(1, 2, 44100, 16), stereo16},
      {"chunks between fmt and data, one of odd size with its pad byte",
       Riff(kFmt + Chunk("LIST", "INFOabc") + Chunk("fact", Le32(0)) + Chunk("data", QByteArray(10, 'x'))),
       {1, 2, 44100, 176400, 4, 16, 10}},
      {"20000 small chunks between fmt and data",
       Riff(kFmt + Chunk("note", "abc").repeated(20000) + Chunk("data", QByteArray(10, 'x'))),
       {1, 2, 44100, 176400, 4, 16, 10}},
      {"18-byte fmt: the extra bytes are skipped",
       Riff(Chunk("fmt ", FmtBody(1, 2, 44100, 16) + Le16(0)) + Chunk("data", {})), stereo16},
      // An 8-byte fmt: its 16 header bytes run on into the data chunk's head ("data", size 4),
      // and the walk goes on at the declared end, where that head is found.
      {"fmt declaring fewer than 16 bytes",
       Riff(Chunk("fmt ", Le16(1) + Le16(2) + Le32(44100)) + Chunk("data", QByteArray(4, 'x'))),
       {1, 2, 44100, 0x61746164, 4, 0, 4}},
      {"RIFF size 0xFFFFFFFF as written while streaming", Riff(kFmt + Chunk("data", {}), "WAVE", 0xFFFFFFFF), stereo16},
      {"data size beyond the file is cut to what is there",
       Riff(kFmt + Chunk("data", QByteArray(100, 'x'), 0xFFFFFFFF)), {1, 2, 44100, 176400, 4, 16, 100}},
      {"tag 0xFFFF reads as -1", Wav(0xFFFF, 1, 8000, 8, 8000), {-1, 1, 8000, 8000, 1, 8, 8000}},
      {"the room for ds64 before fmt", Riff(kJunk + kFmt + Chunk("data", QByteArray(10, 'x'))),
       {1, 2, 44100, 176400, 4, 16, 10}},
      {"bext, iXML and LIST before fmt",
       Riff(Chunk("bext", QByteArray(602, '\0')) + Chunk("iXML", "<BWFXML/>") + Chunk("LIST", "INFOabc") + kFmt +
            Chunk("data", QByteArray(10, 'x'))),
       {1, 2, 44100, 176400, 4, 16, 10}},
      {"another chunk after the room for ds64, then fmt",
       Riff(kJunk + Chunk("LIST", "INFO") + kFmt + Chunk("data", QByteArray(10, 'x'))), {1, 2, 44100, 176400, 4, 16, 10}},
      {"data before fmt", Riff(Chunk("data", QByteArray(10, 'x')) + kFmt), {1, 2, 44100, 176400, 4, 16, 10}},
      {"RF64, the data size in ds64", Rf64(Rf64RiffSize(10), 10, QByteArray(10, 'x')), {1, 2, 44100, 176400, 4, 16, 10}},
      {"RF64, a 32-bit data size of its own", Rf64(Rf64RiffSize(10), 0, QByteArray(10, 'x'), 6),
       {1, 2, 44100, 176400, 4, 16, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<WavHeaderInfo> info = read(c.bytes);
    ASSERT_TRUE(info);
    const PCMWaveHeader& h = info->header;
    EXPECT_EQ(h.wFormatTag, c.e.tag);
    EXPECT_EQ(h.nChannels, c.e.channels);
    EXPECT_EQ(h.nSamplesPerSec, c.e.rate);
    EXPECT_EQ(h.nAvgBytesPerSec, c.e.avg);
    EXPECT_EQ(h.nBlockAlign, c.e.align);
    EXPECT_EQ(h.nBitsPerSample, c.e.bits);
    EXPECT_EQ(info->dataSize, c.e.dataSize);
    EXPECT_EQ(info->rf64, c.bytes.startsWith("RF64"));
    // The device's one walk of an open lets the file pass the checks too.
    const Fd fd = OpenFile(dir.filePath("t.wav"), O_RDONLY);
    ASSERT_TRUE(fd.valid());
    WavLayout layout;
    EXPECT_EQ(WalkWavLayout(fd.get(), FileSize(fd.get()), layout), WavHeaderError::None);
  }
  EXPECT_TRUE(dialogs.shown().isEmpty());
}

// Writers that stream, or are killed before they close the file, leave data sizes that say nothing
// of where the sound ends. Both readers, the one behind the checks and the device's, must read the
// same samples from such a file: all of them up to the end, in whole frames, and no sound taken
// for chunks. A size of 0 still means empty where the file ends there or its RIFF size says so.
TEST(DataExtentTest, BothReadersReadUnfinishedFilesToTheEndInWholeFrames) {
  const QByteArray sound(1001, 's');  // 250 frames, and a byte of the next one
  const QByteArray head = "WAVE" + kFmt;
  const QByteArray bext = Chunk("bext", QByteArray(602, '\0'));
  struct Case {
    const char* what;
    QByteArray bytes;
    qint64 dataBytes;
    QList<QByteArray> chunks;
  };
  const QList<QByteArray> plain{"fmt ", "data"};
  const Case cases[] = {
      {"killed libsndfile writer: RIFF size 8, data size 0", "RIFF" + Le32(8) + head + "data" + Le32(0) + sound, 1000,
       plain},
      {"killed with LIST and bext first: the RIFF size ends at fmt",
       "RIFF" + Le32(36) + head + Chunk("LIST", "INFO") + bext + "data" + Le32(0) + sound, 1000,
       {"fmt ", "LIST", "bext", "data"}},
      {"RIFF size 0, data size 0", "RIFF" + Le32(0) + head + "data" + Le32(0) + sound, 1000, plain},
      {"killed SoX: sizes past the end", "RIFF" + Le32(0x7FFFF024) + head + "data" + Le32(0x7FFFF000) + sound, 1000,
       plain},
      {"streamed: sizes 0xFFFFFFFF", "RIFF" + Le32(0xFFFFFFFF) + head + "data" + Le32(0xFFFFFFFF) + sound, 1000, plain},
      {"the 44-byte empty file", Wav(1, 2, 44100, 16), 0, plain},
      {"size 0 with a LIST after it that the RIFF size covers",
       Riff(kFmt + Chunk("data", {}) + Chunk("LIST", "INFOabcd")), 0, {"fmt ", "data", "LIST"}},
      {"a whole size, then a tag past the RIFF chunk",
       Riff(kFmt + Chunk("data", QByteArray(400, 's'))) + "TAG" + QByteArray(125, 't'), 400, plain},
  };
  QTemporaryDir dir;
  const QString file = dir.filePath("t.wav");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(WriteFile(file, c.bytes));
    WavHeaderInfo info;
    ASSERT_EQ(ReadWavFileHeader(file, info), WavHeaderError::None);
    EXPECT_EQ(info.dataSize, c.dataBytes);
    Fd fd = OpenFile(file, O_RDONLY);
    WavLayout layout;
    ASSERT_TRUE(ReadWavLayout(fd.get(), FileSize(fd.get()), layout));
    EXPECT_EQ(layout.dataBytes, c.dataBytes);
    EXPECT_EQ(layout.dataOffset, c.bytes.indexOf("data", 12) + 8);
    QList<QByteArray> ids;
    for (const WavChunk& chunk : layout.chunks) ids << QByteArray(chunk.id, 4);
    EXPECT_EQ(ids, c.chunks);
  }
}

}  // namespace
