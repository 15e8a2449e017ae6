// SPDX-License-Identifier: GPL-3.0-or-later
// Loading a file: what the window, the marks, the settings and the displays show afterwards.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QSlider>

#include "context/ErrorTexts.h"
#include "context/Settings.h"
#include "ui/MainWindow.h"
#include "engine/DeviceMode.h"
#include "transport/Transport.h"
#include "ui/DropTargets.h"
#include "files/OpenFile.h"
#include "files/OtherProgramsFiles.h"
#include "support/OrdinaryUser.h"
#include "support/TestSupport.h"
#include "support/WavFixture.h"
#include "files/WavLoader.h"

namespace {

QString Setting(TestWindow& t, const QString& key) {
  return t.settings.GetSetting("Vosket", "Vosket", key, "<absent>");
}

struct LoaderTest : ::testing::Test {
  void SetUp() override {
    // The format of new recordings differs from the file's, which is 44100 Hz 16-bit stereo.
    t.state.Frequency = 22050;
    t.state.BitsPerSample = 8;
    t.state.Channels = 1;
    t.state.Interval = 250;
    ASSERT_TRUE(QDir(t.dir.path()).mkpath("music"));
    folder = t.path("music");
    file = folder + "/song.wav";
    ASSERT_TRUE(fixture::WriteFile(file, fixture::Wav(1, 2, 44100, 16, 176400)));
  }
  TestWindow t;
  QString folder, file;
};

TEST_F(LoaderTest, BringsTheWindowMarksSettingsAndDisplaysUpToDate) {
  MainWindow& f = t.w();
  f.context().document.setUnsaved(true);
  f.context().document.setMark(1, Mark(66150));
  f.context().document.setMark(2, Mark(396900));
  FindAction(f, "mnuEditMark1")->setText("ﾏｰｸ&1 1.5");
  FindLabel(f, "Label1_1")->setText("位置=12");
  FindLabel(f, "Label1_0")->setText("長さ=99");
  FindSlider(f)->setMaximum(100);
  FindSlider(f)->setValue(40);

  LoadWavFile(f.context(), file);

  EXPECT_EQ(f.context().document.path(), file);
  EXPECT_EQ(f.context().fileDialog.InitDir, folder);
  EXPECT_EQ(f.windowTitle(), file + " - Vosket");
  EXPECT_EQ(f.panelText(MainView::Panel::Message), file);

  // Both marks unset: the file just opened has none.
  for (int i : {1, 2}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(f.context().document.mark(i), Mark());
    EXPECT_EQ(FindAction(f, QStringLiteral("mnuEditMark%1").arg(i))->text(), QString("ﾏｰｸ&%1").arg(i));
  }

  // The folder is found again under the spelling the start-up reads; the format keys keep the
  // format of new recordings.
  EXPECT_EQ(t.settings.GetSetting("Vosket", "Vosket", "DIR", "<absent>"), folder);
  EXPECT_EQ(Setting(t, "Frequency"), "22050");
  EXPECT_EQ(Setting(t, "BitsPerSecond"), "8");
  EXPECT_EQ(Setting(t, "Channel"), "1");
  EXPECT_EQ(Setting(t, "Interval"), "250");
  EXPECT_EQ(Setting(t, "RecTimer"), "<absent>");

  // The one-second file is open in the control, and the displays show its length.
  EXPECT_EQ(f.context().transport.error(), DeviceError::None);
  EXPECT_EQ(f.context().transport.mode(), mode::kStopped);
  EXPECT_EQ(f.context().transport.lengthFrames(), 44100);
  EXPECT_EQ(FindLabel(f, "Label1_1")->text(), "位置=0.000");
  EXPECT_EQ(FindSlider(f)->value(), 0);
  EXPECT_EQ(FindLabel(f, "Label1_0")->text(), "長さ=1.000");
  EXPECT_EQ(FindSlider(f)->maximum(), 2);

  // The recording that was open is gone with the close, so nothing is unsaved any more.
  EXPECT_FALSE(f.context().document.isUnsaved());
  EXPECT_EQ(f.context().document.path(), file);
}

// A file that is no readable WAV file is refused with the message the properties dialog gives for
// it, by File > Load and by a drop alike; the file open before stays open and current.
TEST_F(LoaderTest, FileThatIsNoWavFileIsRefusedAndTheOpenFileStays) {
  using fixture::Chunk, fixture::FmtBody, fixture::Riff, fixture::WriteFile;
  ASSERT_TRUE(QDir(t.dir.path()).mkpath("other/folder.wav"));
  const QString other = t.path("other");
  ASSERT_TRUE(WriteFile(other + "/text.wav", "not a wave file"));
  ASSERT_TRUE(WriteFile(other + "/empty.wav", ""));
  ASSERT_TRUE(WriteFile(other + "/nodata.wav", Riff(Chunk("fmt ", FmtBody(1, 2, 44100, 16)))));
  ASSERT_TRUE(WriteFile(other + "/locked.wav", fixture::Wav(1, 2, 44100, 16, 176400)));
  ASSERT_TRUE(QFile::setPermissions(other + "/locked.wav", {}));
  const struct {
    const char* name;
    QString message;
  } cases[] = {
      {"text.wav", "指定のWAVファイルの始めにRIFFチャンクがありませんので不正なWAVファイルです。\n"},
      {"empty.wav", "指定のWAVファイルでRIFFチャンク検索中にmmioDescendのエラーです。\n"},
      {"nodata.wav", "指定のWAVファイルでDATAチャンクが見つかりませんでした。\n"},
      {"gone.wav", "指定のファイルが見つかりません。\nFile= " + other + "/gone.wav"},
      {"folder.wav", "指定のファイルを読み込めません。\nFile= " + other + "/folder.wav"},
      {"locked.wav", "指定のファイルを読み込めません。\nFile= " + other + "/locked.wav"},
  };

  MainWindow& f = t.w();
  LoadWavFile(f.context(), file);
  f.context().transport.next();  // at the end, so that the marks below differ from a reload's
  f.context().document.setMark(1, Mark(11025));
  f.context().document.setMark(2, Mark(33075));
  FindAction(f, "mnuEditMark1")->setText("ﾏｰｸ&1 0.25");
  f.context().document.setUnsaved(true);  // as after a recording: the refusal must not discard it
  const QString title = f.windowTitle(), length = FindLabel(f, "Label1_0")->text(), position = FindLabel(f, "Label1_1")->text();

  for (const auto& c : cases) {
    for (const bool drop : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (drop ? " dropped" : " by File > Load"));
      const QString bad = other + "/" + c.name;
      t.dialogs.clear();
      t.dialogs.answer(MsgResult::Yes);  // discard the recording
      t.dialogs.answer(MsgResult::Ok);   // the refusal
      {
        const AsOrdinaryUser user(t.dir.path());
        if (!user.active()) GTEST_SKIP() << "root cannot take an ordinary user's id here";
        if (drop) {
          DropFiles(f.context(), *Files({bad}));
        } else {
          t.dialogs.chooseFile(bad);
          onFileOpen(f.context());
        }
      }
      ASSERT_EQ(t.dialogs.shown().size(), 2);
      const MessageBoxSpec& box = t.dialogs.shown()[1].box;
      EXPECT_EQ(box.text, c.message);
      EXPECT_EQ(box.icon, MsgIcon::None);
      EXPECT_EQ(box.title, "VOSKET");

      EXPECT_EQ(f.context().document.path(), file);
      EXPECT_EQ(f.context().document.path(), file);
      EXPECT_EQ(f.context().transport.mode(), mode::kStopped);
      EXPECT_EQ(f.context().transport.lengthFrames(), 44100);
      EXPECT_EQ(f.context().transport.positionFrames(), 44100);
      EXPECT_EQ(f.windowTitle(), title);
      EXPECT_EQ(f.panelText(MainView::Panel::Message), file);
      EXPECT_EQ(FindLabel(f, "Label1_0")->text(), length);
      EXPECT_EQ(FindLabel(f, "Label1_1")->text(), position);
      EXPECT_EQ(f.context().document.mark(1), Mark(11025));
      EXPECT_EQ(f.context().document.mark(2), Mark(33075));
      EXPECT_EQ(FindAction(f, "mnuEditMark1")->text(), "ﾏｰｸ&1 0.25");
      EXPECT_TRUE(f.context().document.isUnsaved());
      EXPECT_EQ(Setting(t, "Dir"), folder);
    }
  }
  EXPECT_TRUE(t.dialogs.scriptEmpty());
}

// Files that other programs read with all their sound load so too: one whose writer was killed
// before it wrote its sizes, and one whose "fmt " chunk follows another chunk.
TEST_F(LoaderTest, FilesOtherProgramsWroteLoadWithAllTheirSound) {
  const std::vector<OtherProgramsFile> files = other_programs::Make(folder);
  ASSERT_FALSE(files.empty());
  MainWindow& f = t.w();
  for (const OtherProgramsFile& file : files) {
    SCOPED_TRACE(file.what);
    LoadWavFile(f.context(), file.path);  // a message box would be unexpected
    EXPECT_EQ(f.context().document.path(), file.path);
    EXPECT_EQ(f.context().transport.error(), DeviceError::None);
    EXPECT_EQ(f.context().transport.mode(), mode::kStopped);
    EXPECT_EQ(f.context().transport.lengthFrames(), file.lengthFrames);
    EXPECT_EQ(f.windowTitle(), file.path + " - Vosket");
  }
}

TEST_F(LoaderTest, RecordIntoExistingEnablesRecordingButTheCheckMarkIsAlwaysCleared) {
  MainWindow& f = t.w();
  for (int16_t option : {int16_t{1}, int16_t{0}}) {
    SCOPED_TRACE(option);
    f.state.RecordIntoExisting = option;
    f.setOptionChecked(MainView::Option::RecordIntoExisting, true);
    f.context().transport.setRecordEnabled(option != 1);

    LoadWavFile(f.context(), file);

    EXPECT_EQ(f.context().transport.recordEnabled(), option == 1);
    EXPECT_FALSE(f.optionChecked(MainView::Option::RecordIntoExisting));
    EXPECT_EQ(f.state.RecordIntoExisting, option);
  }
}

}  // namespace

TEST_F(LoaderTest, AFileTheDeviceCannotOpenIsSaidSo) {
  // A header the reader accepts, in a coding nothing here decodes: loaded as the device leaves it,
  // and the user is told why.
  const QString coded = t.path("music/coded.wav");
  ASSERT_TRUE(fixture::WriteFile(coded, fixture::Wav(0x0055, 2, 44100, 0, 4000)));
  t.dialogs.answer(MsgResult::Ok);
  MainWindow& f = t.w();
  LoadWavFile(f.context(), coded);
  EXPECT_EQ(f.context().transport.mode(), mode::kNotReady);
  ASSERT_EQ(t.dialogs.shown().size(), 1u);
  const MessageBoxSpec& box = t.dialogs.shown()[0].box;
  EXPECT_TRUE(box.text.startsWith("指定のファイルを開けませんでした。\nFile= " + coded + "\n")) << box.text.toStdString();
  EXPECT_EQ(box.text.section('\n', 2), ErrorMessage(f.context().transport));
  EXPECT_EQ(box.icon, MsgIcon::Error);
  EXPECT_EQ(f.windowTitle(), coded + " - Vosket");
}
