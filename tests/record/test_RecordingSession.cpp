// A recording from File > New to the saved file on the virtual sound card: the status cycle while
// recording, the stop, the record timer, and the saved file compared frame by frame with what
// the card delivered.
#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QSlider>
#include <algorithm>
#include <gtest/gtest.h>

#include "engine/DeviceError.h"
#include "media/MediaControl.h"
#include "engine/WaveDevice.h"
#include "record/RecordWindow.h"
#include "support/FileSizeLimit.h"

namespace {
const StreamFormat kMono16{8000, 1, SampleType::S16};

void UseMono16(RecordWindow& tw) {
  tw.state.Frequency = 8000;
  tw.state.BitsPerSample = 16;
  tw.state.Channels = 1;
  tw.state.Interval = 60000;  // the control's own status timer stays out of the way
}

// Records ms on the virtual clock, a second at a time, each time waiting until the take file on
// disk has caught up, as it does in real time.
void RecordFor(RecordWindow& tw, qint64 ms) {
  MediaControl& mc = *tw.w().MMControl1;
  const QString take = mc.device().takeFilePath();
  const qint64 frameBytes = tw.state.Channels * tw.state.BitsPerSample / 8;
  for (qint64 done = 0; done < ms;) {
    const qint64 step = std::min<qint64>(1000, ms - done);
    const qint64 until = QFileInfo(take).size() + step * tw.state.Frequency / 1000 * frameBytes;
    tw.clock().advance(step);
    done += step;
    ASSERT_TRUE(WaitUntil([&] { return QFileInfo(take).size() >= until; })) << mc.Position();
  }
}

void StopAndWait(RecordWindow& tw) {
  tw.w().MMControl1->press(MediaControl::Button::Stop);
  ASSERT_TRUE(WaitUntil([&] { return tw.w().MMControl1->Mode() == mode::kStopped && tw.w().Slider1->isEnabled(); }));
}
}  // namespace

TEST(RecordingSession, RecordsShowsTheStatusCycleStopsAndSavesTheFramesExactly) {
  RecordWindow tw;
  UseMono16(tw);
  frmMain& f = tw.w();
  MediaControl& mc = *f.MMControl1;
  const QString target = tw.path("take.wav");
  tw.newRecording(target);

  mc.press(MediaControl::Button::Record);
  ASSERT_EQ(mc.Mode(), mode::kRecording);
  EXPECT_EQ(f.Unsaved, -1);
  EXPECT_FALSE(f.Slider1->isEnabled());
  EXPECT_EQ(mc.UpdateInterval(), 60000);
  RecordFor(tw, 3000);

  // One display per notification: position, slider, range, free space; then a quiet step.
  for (QLabel* l : {f.Label1[1], f.lblDiskFree, f.lblCanRecoadTime}) l->setText("-");
  tw.statusTick();
  EXPECT_EQ(f.Label1[1]->text(), QStringLiteral("位置=3"));
  EXPECT_EQ(f.Slider1->value(), 0);
  tw.statusTick();
  EXPECT_EQ(f.Slider1->value(), 3);
  EXPECT_EQ(f.lblDiskFree->text(), "-");
  tw.statusTick();
  EXPECT_EQ(f.Slider1->maximum(), 33);
  EXPECT_EQ(f.lblDiskFree->text(), "-");
  tw.statusTick();
  EXPECT_TRUE(f.lblDiskFree->text().endsWith(" MB")) << f.lblDiskFree->text().toStdString();
  EXPECT_NE(f.lblCanRecoadTime->text(), "-");
  for (QLabel* l : {f.Label1[1], f.lblDiskFree, f.lblCanRecoadTime}) l->setText("-");
  tw.statusTick();
  EXPECT_EQ(f.Label1[1]->text(), "-");
  EXPECT_EQ(f.lblDiskFree->text(), "-");

  RecordFor(tw, 10000);
  tw.statusTick(3);
  EXPECT_EQ(f.Label1[1]->text(), QStringLiteral("位置=13"));
  EXPECT_EQ(f.Slider1->maximum(), 43);

  StopAndWait(tw);
  EXPECT_EQ(mc.Length(), 13000);
  EXPECT_EQ(f.Label1[0]->text(), QStringLiteral("長さ=13"));
  EXPECT_EQ(f.Slider1->maximum(), 14);

  f.mnuFileSave->trigger();
  EXPECT_TRUE(tw.dialogs.shown().isEmpty());
  EXPECT_EQ(f.panelText("Msg"), QStringLiteral("保存終了"));
  EXPECT_EQ(f.Unsaved, 0);
  EXPECT_FALSE(mc.RecordEnabled());
  EXPECT_TRUE(f.Slider1->isEnabled());
  EXPECT_EQ(mc.Mode(), mode::kStopped);  // reopened for playing
  EXPECT_EQ(mc.FileName(), target);
  EXPECT_EQ(mc.Length(), 13000);

  const WavContent saved = ReadWav(target);
  ASSERT_TRUE(saved.valid);
  EXPECT_EQ(saved.rate, 8000);
  EXPECT_EQ(saved.channels, 1);
  EXPECT_EQ(saved.bits, 16);
  EXPECT_TRUE(saved.data == VirtualAudioBackend::CaptureBytes(kMono16, 0, 13 * 8000)) << saved.data.size();
}

TEST(RecordingSession, RecordTimerStopsAtExactlyItsTime) {
  RecordWindow tw;
  UseMono16(tw);
  tw.state.RecTimer = 2000;
  tw.newRecording(tw.path("timed.wav"));
  MediaControl& mc = *tw.w().MMControl1;
  mc.press(MediaControl::Button::Record);
  tw.clock().advance(3000);
  ASSERT_TRUE(WaitUntil([&] { return mc.Mode() == mode::kStopped && tw.w().Slider1->isEnabled(); }));
  EXPECT_EQ(mc.Length(), 2000);
  tw.w().mnuFileSave->trigger();
  const WavContent saved = ReadWav(tw.path("timed.wav"));
  ASSERT_TRUE(saved.valid);
  EXPECT_TRUE(saved.data == VirtualAudioBackend::CaptureBytes(kMono16, 0, 16000)) << saved.data.size();
}

TEST(RecordingSession, SliderRangeOfASecondRecordingGrowsFromItsOwnPosition) {
  RecordWindow tw;
  UseMono16(tw);
  frmMain& f = tw.w();
  tw.newRecording(tw.path("long.wav"));
  f.MMControl1->press(MediaControl::Button::Record);
  RecordFor(tw, 60000);
  tw.statusTick(3);
  EXPECT_EQ(f.Slider1->maximum(), 90);
  StopAndWait(tw);
  f.Unsaved = 0;

  tw.newRecording(tw.path("short.wav"));
  f.MMControl1->press(MediaControl::Button::Record);
  RecordFor(tw, 3000);
  tw.statusTick(5);  // a full cycle from wherever it stands
  EXPECT_EQ(f.Slider1->maximum(), 33);
  EXPECT_EQ(f.Slider1->value(), 3);
  StopAndWait(tw);
}

TEST(RecordingSession, AFullDiskEndsTheRecordingSaysSoAndKeepsWhatItTook) {
  RecordWindow tw;
  UseMono16(tw);
  frmMain& f = tw.w();
  MediaControl& mc = *f.MMControl1;
  tw.newRecording(tw.path("full.wav"));
  tw.dialogs.answer(MsgResult::Ok);
  mc.press(MediaControl::Button::Record);
  const QString take = mc.device().takeFilePath();
  {
    // Room for the header and 3 s of sound; each second reaches the take before the next comes.
    ScopedFileSizeLimit disk(44 + 3 * 16000);
    for (int second = 1; second <= 5 && mc.Mode() == mode::kRecording; ++second) {
      tw.clock().advance(1000);
      WaitUntil([&] { return QFileInfo(take).size() >= 44 + second * 16000 || mc.Mode() != mode::kRecording; });
    }
    ASSERT_TRUE(WaitUntil([&] { return mc.Mode() == mode::kStopped && !tw.dialogs.shown().isEmpty(); }));
  }
  ASSERT_EQ(tw.dialogs.shown().size(), 1);
  EXPECT_EQ(tw.dialogs.shown()[0].box.text, DeviceErrorText(mci::kDiskFull));
  EXPECT_EQ(tw.dialogs.shown()[0].box.icon, MsgIcon::Error);
  EXPECT_EQ(f.panelText("Msg"), QStringLiteral("録音は途中で停止しました。"));
  EXPECT_TRUE(f.Slider1->isEnabled());
  EXPECT_EQ(f.Unsaved, -1) << "what was taken is still to be saved";
  EXPECT_EQ(mc.Length(), 3000);

  f.mnuFileSave->trigger();
  const WavContent saved = ReadWav(tw.path("full.wav"));
  ASSERT_TRUE(saved.valid);
  EXPECT_TRUE(saved.data == VirtualAudioBackend::CaptureBytes(kMono16, 0, 3 * 8000)) << saved.data.size();
}
