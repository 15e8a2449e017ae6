// SPDX-License-Identifier: GPL-3.0-or-later
// File > Properties: the dialog's rows for typical and unusual files, and the messages instead.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QScreen>
#include <sys/stat.h>

#include "engine/DeviceMode.h"
#include "transport/Transport.h"
#include "support/OrdinaryUser.h"
#include "support/TestSupport.h"
#include "files/WavLoader.h"
#include "files/OtherProgramsFiles.h"
#include "files/WavProperties.h"
#include "support/WavFixture.h"
#include "ui/WavPropertiesDialog.h"

using namespace fixture;

namespace {

// Drives File > Properties from the menu command to the dialog, and compares the row texts or the
// message box with expected ones. Files are built byte by byte in the test's temporary folder, and
// the document's path tells onFileProperties which one to describe. Answers to dialogs are queued
// in t.dialogs before the command runs, because the command returns only after its dialog has been
// dealt with. An emptied script then proves that the dialog came up. The remaining tests cover
// files that yield a message instead, a transport that is playing or recording, and the date text
// on its own.
struct PropertiesTest : ::testing::Test {
  // Runs the menu command on path and returns the six row texts the dialog showed.
  QStringList showRows(const QString& path) {
    QStringList rows;
    // The handler must be queued before the command and reads the texts while the dialog exists.
    // The cast to a reference throws if another kind of dialog appears.
    t.dialogs.handleModal([&](QDialog& d) {
      auto& dialog = dynamic_cast<WavPropertiesDialog&>(d);
      for (int row = 0; row < WavPropertiesDialog::kRows; ++row) rows << dialog.text(row);
      return int(QDialog::Accepted);
    });
    t.document().setPath(path);
    onFileProperties(t.w().context());
    // A handler still queued means no dialog came; rows is then empty, which the callers' size
    // checks catch before they index it.
    EXPECT_TRUE(t.dialogs.scriptEmpty());
    return rows;
  }
  TestWindow t;
};

TEST_F(PropertiesTest, SizeLengthAndFormatRowsFollowTheHeader) {
  // 44100 frames of 4 bytes make 176400 bytes a second, so 1764000 bytes are 10 s.
  const QByteArray tenSeconds = Wav(1, 2, 44100, 16, 1764000);
  // The same file with an 18-byte fmt chunk.
  const QByteArray extended =
      Riff(Chunk("fmt ", FmtBody(1, 2, 44100, 16) + Le16(0)) + Chunk("data", QByteArray(1764000, '\0')));
  // One second of CD audio as RF64: the sizes in a "ds64" chunk, the 32-bit ones all ones.
  const qint64 rf64Data = 176400;
  // Each 64-bit size is written as a low and a high half: the RIFF size, the data size and the
  // frame count, 176400 / 4 = 44100, then an empty table. The RIFF size adds "WAVE" (4), the ds64
  // chunk (8 + 28), the fmt chunk (8 + 16), the data header (8) and the sound.
  const QByteArray ds64 = Le32(static_cast<quint32>(4 + 36 + 24 + 8 + rf64Data)) + Le32(0) + Le32(rf64Data) + Le32(0) +
                          Le32(rf64Data / 4) + Le32(0) + Le32(0);
  const QByteArray rf64 = "RF64" + Le32(0xFFFFFFFF) + "WAVE" + Chunk("ds64", ds64) + Chunk("fmt ", FmtBody(1, 2, 44100, 16)) +
                          "data" + Le32(0xFFFFFFFF) + QByteArray(rf64Data, '\0');
  // WAVE_FORMAT_EXTENSIBLE, one second of 24-bit 6-channel sound, its sub-format given by a GUID.
  const auto extensible = [](const QByteArray& guid) {
    // A frame is 6 channels of 3 bytes, 18 in all, so 864000 bytes are one second. The fmt body
    // has 40 bytes: 16 basic ones, the extension's length, and the 22 bytes that length announces.
    return Riff(Chunk("fmt ", Le16(0xFFFE) + Le16(6) + Le32(48000) + Le32(48000 * 18) + Le16(18) + Le16(24) + Le16(22) +
                                  Le16(24) + Le32(0x3F) + guid) +
                Chunk("data", QByteArray(864000, '\0')));
  };
  // The last 14 bytes of the GUID; the cases put a two-byte format tag in front to make 16.
  const QByteArray guidBase = QByteArray::fromHex("000000001000800000aa00389b71");
  // GSM 6.10: no sample size; 65-byte blocks of 320 frames. 94 blocks hold 3.76 s, of which the
  // fact chunk counts 3 s as sound.
  const QByteArray gsmFmt =
      Chunk("fmt ", Le16(49) + Le16(1) + Le32(8000) + Le32(1625) + Le16(65) + Le16(0) + Le16(2) + Le16(320));
  // 94 * 320 = 30080 frames at 8000 Hz are 3.76 s, shown as 4 seconds where the blocks decide. The
  // fact count of 24000 gives 3 seconds, so the two sources can be told apart.
  const QByteArray gsmBlocks(94 * 65, '\0');
  const QByteArray gsm = Riff(gsmFmt + Chunk("fact", Le32(24000)) + Chunk("data", gsmBlocks));
  // Left by a killed writer: no sizes yet, the count in fact not either.
  const QByteArray gsmUnfinished =
      "RIFF" + Le32(8) + "WAVE" + gsmFmt + Chunk("fact", Le32(0)) + "data" + Le32(0) + gsmBlocks;
  // The data size is 0 though sound follows, so the length has to come from the bytes actually
  // there. The 3 bytes beyond 10 s are an incomplete frame and must not change the row.
  const QByteArray killed =
      "RIFF" + Le32(8) + "WAVE" + Chunk("fmt ", FmtBody(1, 2, 44100, 16)) + "data" + Le32(0) + QByteArray(1764003, '\0');
  // The fmt chunk is found only by stepping over the two chunks before it, using their sizes.
  const QByteArray fmtLater = Riff(Chunk("bext", QByteArray(602, '\0')) + Chunk("LIST", "INFO") +
                                   Chunk("fmt ", FmtBody(1, 2, 44100, 16)) + Chunk("data", QByteArray(176400, '\0')));
  struct Case {
    const char* what;
    QByteArray bytes;
    QString size, length, format;
  };
  // The size row counts the whole file: 12 bytes of RIFF header, 24 of fmt and 8 of data header
  // give 44 without sound. The length row stays empty when there is no sound to measure. For 4-bit
  // mono at 8000 Hz a second takes 4000 bytes, so 360000 bytes are 90 s.
  const Case cases[] = {
      {"the empty new-recording file", Wav(1, 2, 44100, 16), "44 バイト", "", "PCM , 44100 Hz , 16 bits , ｽﾃﾚｵ"},
      {"10 s of CD audio", tenSeconds, "1,764,044 バイト", "10秒", "PCM , 44100 Hz , 16 bits , ｽﾃﾚｵ"},
      {"18-byte fmt", extended, "1,764,046 バイト", "10秒", "PCM , 44100 Hz , 16 bits , ｽﾃﾚｵ"},
      {"mono", Wav(1, 1, 8000, 8, 8000 * 61), "488,044 バイト", "1分1秒", "PCM , 8000 Hz , 8 bits , ﾓﾉﾗﾙ"},
      {"4-bit samples count as half a byte", Wav(17, 1, 8000, 4, 4000 * 90), "360,044 バイト", "1分30秒",
       "Intel DVI ADPCM / IMA ADPCM , 8000 Hz , 4 bits , ﾓﾉﾗﾙ"},
      {"6 channels", Wav(1, 6, 48000, 24, 0), "44 バイト", "", "PCM , 48000 Hz , 24 bits , 6 CH"},
      {"unknown tag", Wav(4, 2, 44100, 16), "44 バイト", "", "UNKNOWN , 44100 Hz , 16 bits , ｽﾃﾚｵ"},
      {"tag 65535", Wav(0xFFFF, 2, 44100, 16), "44 バイト", "", "DEVELOPMENT , 44100 Hz , 16 bits , ｽﾃﾚｵ"},
      // Without a byte rate there is no length; nothing divides by zero.
      {"0 bits", Wav(1, 2, 44100, 0, 100), "144 バイト", "", "PCM , 44100 Hz , 0 bits , ｽﾃﾚｵ"},
      {"0 channels", Wav(1, 0, 44100, 16, 100), "144 バイト", "", "PCM , 44100 Hz , 16 bits , 0 CH"},
      {"0 Hz", Wav(1, 2, 0, 16, 100), "144 バイト", "", "PCM , 0 Hz , 16 bits , ｽﾃﾚｵ"},
      {"RF64", rf64, "176,480 バイト", "1秒", "PCM , 44100 Hz , 16 bits , ｽﾃﾚｵ , RF64"},
      {"extensible PCM", extensible(Le16(1) + guidBase), "864,068 バイト", "1秒", "PCM , 48000 Hz , 24 bits , 6 CH"},
      {"extensible float", extensible(Le16(3) + guidBase), "864,068 バイト", "1秒",
       "Microsoft IEEE_FLOAT , 48000 Hz , 24 bits , 6 CH"},
      {"extensible of a GUID of no registered tag", extensible(Le16(1) + QByteArray(14, '\x5a')), "864,068 バイト", "1秒",
       "UNKNOWN , 48000 Hz , 24 bits , 6 CH"},
      {"GSM 6.10 with a fact chunk", gsm, "6,170 バイト", "3秒", "Microsoft GSM610 , 8000 Hz , 0 bits , ﾓﾉﾗﾙ"},
      {"GSM 6.10 without one: whole blocks", Riff(gsmFmt + Chunk("data", gsmBlocks)), "6,158 バイト", "4秒",
       "Microsoft GSM610 , 8000 Hz , 0 bits , ﾓﾉﾗﾙ"},
      {"unfinished GSM 6.10: the blocks there", gsmUnfinished, "6,170 バイト", "4秒",
       "Microsoft GSM610 , 8000 Hz , 0 bits , ﾓﾉﾗﾙ"},
      {"left by a killed writer: sizes 8 and 0", killed, "1,764,047 バイト", "10秒", "PCM , 44100 Hz , 16 bits , ｽﾃﾚｵ"},
      {"fmt after bext and LIST", fmtLater, "177,066 バイト", "1秒", "PCM , 44100 Hz , 16 bits , ｽﾃﾚｵ"},
  };
  const QString file = t.path("p.wav");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(WriteFile(file, c.bytes));
    const QStringList rows = showRows(file);
    // Stops here if no dialog came, since the rows are indexed next.
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows[2], c.size);
    EXPECT_EQ(rows[4], c.length);
    EXPECT_EQ(rows[5], c.format);
  }
  // Showing the properties must not raise a message box for any of these files, however odd the
  // header.
  EXPECT_TRUE(t.dialogs.shown().isEmpty());
}

TEST_F(PropertiesTest, FilesOtherProgramsWroteShowTheirLengthAndFormat) {
  const std::vector<OtherProgramsFile> files = other_programs::Make(t.dir.path());
  // With no files the loop would check nothing and the test would still pass.
  ASSERT_FALSE(files.empty());
  for (const OtherProgramsFile& file : files) {
    SCOPED_TRACE(file.what);
    const QStringList rows = showRows(file.path);
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows[4], file.lengthText);
    EXPECT_EQ(rows[5], file.formatText);
  }
  EXPECT_TRUE(t.dialogs.shown().isEmpty());
}

TEST_F(PropertiesTest, DialogShowsPathDateAndAbsolutePathCentredOnTheWindow) {
  ASSERT_TRUE(QDir(t.dir.path()).mkpath("a/b"));
  const QString file = t.path("a/b/../song.wav");  // shown as given in row 0, resolved in row 3
  ASSERT_TRUE(WriteFile(file, Wav(1, 2, 44100, 16)));
  // One-digit month, day and hour, so that the expected text shows which of them are padded.
  const QDateTime modified(QDate(2024, 3, 5), QTime(7, 8, 9));
  {
    // Setting the time needs an open file, and ReadWrite leaves the contents alone. The block
    // closes the file before the dialog looks at it.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(modified, QFileDevice::FileModificationTime));
  }

  // The member before takes the current default locale before the constructor's body replaces it,
  // and the destructor restores it even when an assertion leaves the test early.
  const struct JapaneseLocale {
    JapaneseLocale() { QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan)); }
    ~JapaneseLocale() { QLocale::setDefault(before); }
    QLocale before;
  } japanese;
  MainWindow& owner = t.w();
  owner.show();
  // In the middle of the screen, where the centred dialog fits.
  owner.move(owner.screen()->availableGeometry().center() - owner.rect().center());
  // The handler returns a value, so it can use EXPECT but not ASSERT, which returns without one.
  t.dialogs.handleModal([&](QDialog& d) -> int {
    auto& dialog = dynamic_cast<WavPropertiesDialog&>(d);
    EXPECT_EQ(dialog.parentWidget(), &owner);
    EXPECT_EQ(dialog.text(0), file);
    EXPECT_EQ(dialog.text(1), "2024/03/05 7:08:09");
    EXPECT_EQ(dialog.text(3), QDir::cleanPath(t.path("a/song.wav")));

    // Shown by the handler itself, so that the dialog has a place on the screen to compare with
    // the owner's.
    dialog.show();
    // Centred on the owner.
    EXPECT_LE((dialog.frameGeometry().center() - owner.frameGeometry().center()).manhattanLength(), 4);
    dialog.accept();
    return dialog.result();
  });
  t.document().setPath(file);
  onFileProperties(owner.context());
  EXPECT_TRUE(t.dialogs.scriptEmpty());
}

TEST(PropertiesText, ModifiedTimeIsTheLocalesShortDateAndTimeToTheSecond) {
  // Seconds appear even when they are 0, and take the locale's own separator and place: dots in
  // Finnish, before PM in American English.
  const struct {
    const char* locale;
    QDateTime modified;
    const char* text;
  } cases[] = {
      {"ja_JP", QDateTime(QDate(2026, 12, 20), QTime(11, 27, 1)), "2026/12/20 11:27:01"},
      {"ja_JP", QDateTime(QDate(2024, 3, 5), QTime(7, 8, 0)), "2024/03/05 7:08:00"},
      {"en_US", QDateTime(QDate(2024, 3, 5), QTime(19, 8, 9)), "3/5/24 7:08:09 PM"},
      {"de_DE", QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9)), "05.03.24 07:08:09"},
      {"fi_FI", QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9)), "5.3.2024 7.08.09"},
      {"C", QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9)), "5 Mar 2024 07:08:09"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    EXPECT_EQ(ModifiedText(c.modified, QLocale(c.locale)), QString::fromUtf8(c.text));
  }
}

TEST_F(PropertiesTest, MissingUnreadableOrBadFileShowsOneMessageAndNoDialog) {
  // A sound RIFF file of another form type, so it passes the RIFF check and fails at the WAVE one.
  ASSERT_TRUE(WriteFile(t.path("video.avi"), Riff(Chunk("avih", QByteArray(56, '\0')), "AVI ")));
  ASSERT_TRUE(QDir(t.dir.path()).mkdir("folder.wav"));
  // Its owner may read the pipe, so it is refused for its kind, not its permissions. Opening a
  // pipe to read normally blocks until a writer comes, which would hang the test.
  ASSERT_EQ(::mkfifo(QFile::encodeName(t.path("pipe.wav")).constData(), 0600), 0);
  ASSERT_TRUE(WriteFile(t.path("locked.wav"), Wav(1, 2, 44100, 16)));
  ASSERT_TRUE(QFile::setPermissions(t.path("locked.wav"), {}));
  struct Case {
    QString path, message;
  };
  const QString missing = "指定のファイルが見つかりません。\nFile= ", unreadable = "指定のファイルを読み込めません。\nFile= ";
  // An empty path counts as a missing file, and its message ends right after "File= ".
  const Case cases[] = {
      {"", missing},
      {t.path("gone.wav"), missing + t.path("gone.wav")},
      {t.path("gone/x.wav"), missing + t.path("gone/x.wav")},
      {t.path("folder.wav"), unreadable + t.path("folder.wav")},
      {t.path("pipe.wav"), unreadable + t.path("pipe.wav")},
      {t.path("locked.wav"), unreadable + t.path("locked.wav")},
      {t.path("video.avi"), "指定のWAVファイルのRIFFチャンク中でWAVEデータと確認できませんでした。\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    // Drops the previous case's box, so that the count of 1 below speaks for this case alone.
    t.dialogs.clear();
    t.dialogs.answer(MsgResult::Ok);
    t.document().setPath(c.path);
    {
      // Root reads files whatever their permission bits say, so locked.wav is refused only for an
      // ordinary user.
      const AsOrdinaryUser user(t.dir.path());
      if (!user.active()) GTEST_SKIP() << "root cannot take an ordinary user's id here";
      onFileProperties(t.w().context());  // an unexpected dialog would fail the test
    }
    ASSERT_EQ(t.dialogs.shown().size(), 1);
    const MessageBoxSpec& box = t.dialogs.shown().first().box;
    EXPECT_EQ(box.text, c.message);
    EXPECT_EQ(box.title, "VOSKET");
    EXPECT_EQ(box.icon, MsgIcon::None);
    EXPECT_EQ(box.buttons, MsgButtons::Ok);
  }
}

TEST_F(PropertiesTest, RefusedWhilePlayingOrRecording) {
  const QString file = t.path("busy.wav");
  ASSERT_TRUE(WriteFile(file, Wav(1, 2, 44100, 16, 176400)));
  // A recording keeps its take in the temporary folder: the test's own, for this test.
  struct TmpInTestFolder {
    // Both members read the old state before the body changes it. An unset variable and an empty
    // one both read as empty, so wasSet tells the destructor whether to restore or to remove it.
    explicit TmpInTestFolder(const QString& dir) : old(qgetenv("TMP")), wasSet(qEnvironmentVariableIsSet("TMP")) {
      qputenv("TMP", dir.toLocal8Bit());
    }
    ~TmpInTestFolder() { wasSet ? qputenv("TMP", old) : qunsetenv("TMP"); }
    QByteArray old;
    bool wasSet;
  } tmp(t.dir.path());
  MainWindow& f = t.w();
  f.context().document.setPath(file);
  // Must be set before the load: LoadWavFile enables recording in the transport only when this is
  // 1, and the second run needs it.
  f.state.RecordIntoExisting = 1;
  LoadWavFile(f.context(), file);
  const struct {
    const char* command;
    DeviceError (*run)(Transport&);
    int busy;
  } runs[] = {{"play", [](Transport& t) { return t.play(); }, mode::kPlaying},
              {"record", [](Transport& t) { return t.record(); }, mode::kRecording}};
  for (const auto& [command, run, busy] : runs) {
    SCOPED_TRACE(command);
    run(f.context().transport);
    // The result of run is not looked at; this check proves that the transport is really busy
    // before the command is tried.
    ASSERT_EQ(f.context().transport.mode(), busy);
    t.dialogs.clear();
    t.dialogs.answer(MsgResult::Ok);
    onFileProperties(f.context());  // a dialog would be unexpected
    ASSERT_EQ(t.dialogs.shown().size(), 1);
    EXPECT_EQ(t.dialogs.shown().first().box.text, "動作中ですので操作できません。");
    EXPECT_EQ(t.dialogs.shown().first().box.icon, MsgIcon::Warning);
    EXPECT_EQ(t.dialogs.shown().first().box.title, "VOSKET");
    // Back to stopped, so that recording does not start on top of playing.
    f.context().transport.stop();
  }
  // Closed while TMP still names the test's folder: tmp is destroyed when this body ends, before
  // the fixture's window.
  f.context().transport.close();
}

}  // namespace
