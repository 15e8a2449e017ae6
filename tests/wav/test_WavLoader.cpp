// Loading a file: what the window, the marks, the settings and the displays show afterwards.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QSlider>

#include "app/Settings.h"
#include "media/MediaControl.h"
#include "support/TestSupport.h"
#include "wav/WavFixtures.h"
#include "wav/WavLoader.h"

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
    t.state.CurrentFile = file;
  }
  TestWindow t;
  QString folder, file;
};

TEST_F(LoaderTest, BringsTheWindowMarksSettingsAndDisplaysUpToDate) {
  frmMain& f = t.w();
  f.Unsaved = -1;
  f.state.Marks[1] = 1500.0;
  f.state.Marks[2] = int32_t{9000};
  f.mnuEditMark[1]->setText("ﾏｰｸ&1 1.5");
  f.Label1[1]->setText("位置=12");
  f.Label1[0]->setText("長さ=99");
  f.Slider1->setMaximum(100);
  f.Slider1->setValue(40);

  LoadWavFile(f);

  EXPECT_EQ(f.MMControl1->FileName(), file);
  EXPECT_FALSE(f.MMControl1->Wait());
  EXPECT_EQ(f.CommonDialog1.InitDir, folder);
  EXPECT_EQ(f.windowTitle(), file + " - Vosket");
  EXPECT_EQ(f.panelText("Msg"), file);

  // Both marks from the position at the start of the file: 0, that is not set.
  for (int i : {1, 2}) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(std::holds_alternative<int32_t>(f.state.Marks[i]));
    EXPECT_EQ(std::get<int32_t>(f.state.Marks[i]), 0);
    EXPECT_EQ(f.mnuEditMark[i]->text(), QString("ﾏｰｸ&%1 0").arg(i));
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
  EXPECT_EQ(f.MMControl1->Error(), 0);
  EXPECT_EQ(f.MMControl1->Mode(), mode::kStopped);
  EXPECT_EQ(f.MMControl1->Length(), 1000);
  EXPECT_EQ(f.Label1[1]->text(), "位置=0");
  EXPECT_EQ(f.Slider1->value(), 0);
  EXPECT_EQ(f.Label1[0]->text(), "長さ=1");
  EXPECT_EQ(f.Slider1->maximum(), 2);

  // The recording that was open is gone with the close, so nothing is unsaved any more.
  EXPECT_EQ(f.Unsaved, 0);
  EXPECT_EQ(f.state.CurrentFile, file);
}

TEST_F(LoaderTest, FileTheDeviceCannotOpenStillUpdatesTheWindow) {
  frmMain& f = t.w();
  ASSERT_TRUE(fixture::WriteFile(file, "not a wave file"));
  LoadWavFile(f);
  EXPECT_NE(f.MMControl1->Error(), 0);
  EXPECT_EQ(f.windowTitle(), file + " - Vosket");
  EXPECT_EQ(f.panelText("Msg"), file);
  EXPECT_EQ(f.mnuEditMark[2]->text(), "ﾏｰｸ&2 0");
  EXPECT_EQ(Setting(t, "Dir"), folder);
  EXPECT_EQ(f.Label1[0]->text(), "長さ=0");
}

TEST_F(LoaderTest, RecordIntoExistingEnablesRecordingButTheCheckMarkIsAlwaysCleared) {
  frmMain& f = t.w();
  for (int16_t option : {int16_t{1}, int16_t{0}}) {
    SCOPED_TRACE(option);
    f.state.RecordIntoExisting = option;
    f.mnuOptionRecoadFlag->setChecked(true);
    f.MMControl1->setRecordEnabled(option != 1);

    LoadWavFile(f);

    EXPECT_EQ(f.MMControl1->RecordEnabled(), option == 1);
    EXPECT_FALSE(f.mnuOptionRecoadFlag->isChecked());
    EXPECT_EQ(f.state.RecordIntoExisting, option);
  }
}

}  // namespace
