// The media control's notifications outside recording: the position in whole seconds, the
// steps that change nothing while stopped or playing, the jumps of the control's buttons, and the
// slider's press and release.
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QAction>
#include <QSignalSpy>
#include <QSlider>
#include <gtest/gtest.h>

#include "engine/DeviceError.h"
#include "media/MediaControl.h"
#include "app/SystemHelpers.h"
#include "media/TransportEvents.h"
#include "record/RecordWindow.h"

namespace {
// A 20-second silent file open in the control, stopped at 0.
void OpenSilence(RecordWindow& tw) {
  const QString file = tw.path("silence.wav");
  // 160000 frames at 8000 Hz make the 20 seconds.
  WriteSilentWav(file, 8000, 1, 8, 20 * 8000);
  MediaControl& mc = *tw.w().MMControl1;
  mc.setFileName(file);
  mc.setCommand("Open");
  // A fatal assertion in a helper leaves just the helper. The calling test goes on and would then
  // fail in its own checks.
  ASSERT_EQ(mc.Error(), 0);
  tw.w().PR_REFRESH();
}

void SeekTo(MediaControl& mc, qint64 ms) {
  // The target has to be set first, because the seek command carries no position of its own.
  mc.setTo(ms);
  mc.setCommand("seek");
  ASSERT_EQ(mc.Position(), ms);
}

void Mouse(QWidget* w, QEvent::Type type) {
  // For a release, the button that changed is still the left one, but the set of buttons held is
  // empty. Qt reports a real release the same way.
  QMouseEvent e(type, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
  // sendEvent delivers before it returns, so the event can live on the stack and callers can check
  // the effect at once.
  QApplication::sendEvent(w, &e);
}
}  // namespace

TEST(TransportEvents, StoppedStepsCountAndRoundThePositionButShowNothing) {
  RecordWindow tw;
  OpenSilence(tw);
  frmMain& f = tw.w();
  struct Case {
    qint64 ms;
    int32_t seconds;
  };
  // Halves go to the even second: 12500 ms gives 12 and 13500 ms gives 14. Plain rounding up would
  // give 13 for the first.
  const Case cases[] = {{12349, 12}, {12500, 12}, {13500, 14}, {999, 1}, {449, 0}};
  f.Label1[1]->setText("-");
  // The cycle may stand at any step here, so the test follows it from its present value.
  uint8_t step = f.statusCycle.CycleStep;
  for (const Case& c : cases) {
    SeekTo(*f.MMControl1, c.ms);
    tw.statusTick();
    // The cycle has five steps and wraps to 0. With five cases, each step runs once, so the
    // untouched label and slider below hold for the whole cycle.
    step = static_cast<uint8_t>((step + 1) % 5);
    EXPECT_EQ(f.statusCycle.PositionSeconds, c.seconds) << c.ms;
    EXPECT_EQ(f.statusCycle.CycleStep, step);
  }
  EXPECT_EQ(f.Label1[1]->text(), "-");
  EXPECT_EQ(f.Slider1->value(), 0);
}

TEST(TransportEvents, PlayingShowsPositionAndSliderButLeavesRangeAndFreeSpace) {
  RecordWindow tw;
  tw.state.Interval = 60000;
  OpenSilence(tw);
  frmMain& f = tw.w();
  MediaControl& mc = *f.MMControl1;
  SeekTo(mc, 7000);
  // The slider's range is put below the position of 7 s, so showing that position has to widen it.
  f.Slider1->setMaximum(5);  // a value above the range raises it
  // Set to 0 so that the 60000 found after Play can come only from the button.
  mc.setUpdateInterval(0);
  mc.press(MediaControl::Button::Play);
  ASSERT_EQ(mc.Mode(), mode::kPlaying);
  EXPECT_EQ(mc.UpdateInterval(), 60000);  // the Play button turns the displays on
  f.lblDiskFree->setText("-");
  f.lblCanRecoadTime->setText("-");
  while (f.statusCycle.CycleStep != 0) tw.statusTick();
  // Starting from step 0, five notifications run the whole cycle once, including the steps that
  // update the range and the free space during a recording.
  tw.statusTick(5);
  EXPECT_EQ(f.Label1[1]->text(), QStringLiteral("位置=7"));
  EXPECT_EQ(f.Slider1->value(), 7);
  // The range grew just enough to hold the value. A recording at 3 s would instead get 33, and
  // that step must leave playback alone.
  EXPECT_EQ(f.Slider1->maximum(), 7);
  EXPECT_EQ(f.lblDiskFree->text(), "-");
  EXPECT_EQ(f.lblCanRecoadTime->text(), "-");
  mc.press(MediaControl::Button::Stop);
}

TEST(TransportEvents, JumpButtonsMoveSliderAndPositionAndTakeOneStep) {
  RecordWindow tw;
  OpenSilence(tw);
  frmMain& f = tw.w();
  MediaControl& mc = *f.MMControl1;
  const uint8_t before = f.statusCycle.CycleStep;
  mc.press(MediaControl::Button::Next);
  // A jump counts as one notification. Unlike the status steps while stopped, it shows the new
  // position straight away, whichever step the cycle is at.
  EXPECT_EQ(f.statusCycle.CycleStep, (before + 1) % 5);
  EXPECT_EQ(f.Slider1->value(), 20);
  EXPECT_EQ(f.Label1[1]->text(), QStringLiteral("位置=20"));
  mc.press(MediaControl::Button::Prev);
  EXPECT_EQ(f.Slider1->value(), 0);
  EXPECT_EQ(f.Label1[1]->text(), QStringLiteral("位置=0"));
}

TEST(TransportEvents, SliderPressStopsTheDisplaysAndReleaseSeeks) {
  struct Case {
    bool playing;
    int32_t interval;
  };
  // Covers stopped, playing, and displays switched off by an interval of 0.
  for (const Case& c : {Case{false, 60000}, Case{true, 60000}, Case{false, 0}}) {
    RecordWindow tw;
    tw.state.Interval = c.interval;
    OpenSilence(tw);
    frmMain& f = tw.w();
    MediaControl& mc = *f.MMControl1;
    if (c.playing) mc.press(MediaControl::Button::Play);
    // 500 matches none of the configured intervals, so both the drop to 0 on the press and the
    // configured value after the release are real changes.
    mc.setUpdateInterval(500);
    Mouse(f.Slider1, QEvent::MouseButtonPress);
    EXPECT_EQ(mc.UpdateInterval(), 0);
    // The slider counts whole seconds, so 9 has to arrive at the control as 9000 ms.
    f.Slider1->setValue(9);  // dragged there
    Mouse(f.Slider1, QEvent::MouseButtonRelease);
    EXPECT_EQ(mc.Position(), 9000) << c.playing;
    EXPECT_EQ(mc.Mode(), c.playing ? mode::kPlaying : mode::kStopped);
    EXPECT_EQ(mc.UpdateInterval(), c.interval);  // off stays off
    mc.press(MediaControl::Button::Stop);
  }
}

TEST(TransportEvents, SliderIgnoresTheMouseWhileARecordingRuns) {
  RecordWindow tw;
  tw.state.Interval = 60000;
  tw.newRecording(tw.path("rec.wav"));
  MediaControl& mc = *tw.w().MMControl1;
  mc.press(MediaControl::Button::Record);
  Mouse(tw.w().Slider1, QEvent::MouseButtonPress);
  Mouse(tw.w().Slider1, QEvent::MouseButtonRelease);
  // A press that was heeded would have set this to 0, and a release would have sought and
  // disturbed the recording.
  EXPECT_EQ(mc.UpdateInterval(), 60000);
  EXPECT_EQ(mc.Mode(), mode::kRecording);
  mc.press(MediaControl::Button::Stop);
  // The stop of a recording finishes later than the button press, so the test waits for it before
  // the window is destroyed.
  WaitUntil([&] { return mc.Mode() == mode::kStopped; });
}

TEST(TransportEvents, PauseTurnsTheDisplaysOffAndItsResumeOnAgain) {
  RecordWindow tw;
  tw.state.Interval = 60000;
  OpenSilence(tw);
  MediaControl& mc = *tw.w().MMControl1;
  mc.press(MediaControl::Button::Play);
  mc.press(MediaControl::Button::Pause);
  ASSERT_EQ(mc.Mode(), mode::kPaused);
  EXPECT_EQ(mc.UpdateInterval(), 0);
  mc.press(MediaControl::Button::Pause);
  ASSERT_EQ(mc.Mode(), mode::kPlaying);
  EXPECT_EQ(mc.UpdateInterval(), 60000);
  mc.press(MediaControl::Button::Stop);
}

TEST(TransportEvents, ARecordingThatCannotStartGivesTheSliderBack) {
  RecordWindow tw;
  tw.newRecording(tw.path("nocard.wav"));
  // Set after the new file is prepared and before Record, so that opening works and the start of
  // the capture is what fails.
  tw.clock().captureFault = StreamError::NoDevice;
  MediaControl& mc = *tw.w().MMControl1;
  tw.dialogs.answer(MsgResult::Ok);
  mc.press(MediaControl::Button::Record);
  EXPECT_NE(mc.Error(), 0);
  EXPECT_NE(mc.Mode(), mode::kRecording);
  EXPECT_TRUE(tw.w().Slider1->isEnabled());
  EXPECT_EQ(tw.w().Label1[1]->text(), QStringLiteral("位置=0"));
  // The user is told why, in the device's words, and nothing counts as unsaved.
  ASSERT_EQ(tw.dialogs.shown().size(), 1);
  EXPECT_EQ(tw.dialogs.shown()[0].box.text, mc.ErrorMessage());
  EXPECT_FALSE(mc.ErrorMessage().isEmpty());
  EXPECT_EQ(tw.dialogs.shown()[0].box.icon, MsgIcon::Error);
  EXPECT_EQ(tw.w().Unsaved, 0);
}

// The card goes away during a pause: the resume fails, which ends the recording, told once.
TEST(TransportEvents, AResumeThatFailsEndsTheRecordingAndIsToldOnce) {
  // Both buttons resume a paused recording, and both must report the failure the same way.
  for (MediaControl::Button resume : {MediaControl::Button::Record, MediaControl::Button::Pause}) {
    RecordWindow tw;
    tw.newRecording(tw.path("paused.wav"));
    MediaControl& mc = *tw.w().MMControl1;
    mc.press(MediaControl::Button::Record);
    tw.clock().advance(300);
    mc.press(MediaControl::Button::Pause);
    ASSERT_EQ(mc.Mode(), mode::kPaused);
    // The fault comes after the pause, so the first 300 ms are captured normally and the resume is
    // the first thing to meet it.
    tw.clock().captureFault = StreamError::NoDevice;
    tw.dialogs.answer(MsgResult::Ok);
    // Created just before the resume, so notifications from the earlier presses are not counted.
    QSignalSpy done(&mc, &MediaControl::done);
    mc.press(resume);
    ASSERT_TRUE(WaitUntil([&] { return done.count() == 1; })) << static_cast<int>(resume);
    ASSERT_EQ(tw.dialogs.shown().size(), 1) << static_cast<int>(resume);
    EXPECT_EQ(tw.dialogs.shown()[0].box.text, DeviceErrorText(mci::kNoSoundDevice));
    EXPECT_EQ(tw.w().panelText("Msg"), QStringLiteral("録音は途中で停止しました。"));
    EXPECT_EQ(mc.Mode(), mode::kStopped);
    EXPECT_TRUE(tw.w().Slider1->isEnabled());
    EXPECT_EQ(tw.w().Unsaved, -1) << "the 300 ms before the pause are kept";
  }
}

TEST(TransportEvents, RecordingIntoAnOpenedFileEstimatesWithTheProgramsFormat) {
  RecordWindow tw;
  tw.state.Interval = 60000;
  OpenSilence(tw);  // 8000 Hz, 8 bits, mono
  frmMain& f = tw.w();
  // Allows recording into a file opened from disk, without which Record could not start on this
  // one.
  f.mnuOptionRecoadFlag->trigger();
  MediaControl& mc = *f.MMControl1;
  mc.press(MediaControl::Button::Record);
  ASSERT_EQ(mc.Mode(), mode::kRecording);
  while (f.statusCycle.CycleStep != 3) tw.statusTick();
  // The loop above stops with the cycle at step 3, and this notification runs that step, the one
  // that writes the free space and the remaining time.
  tw.statusTick();
  const double free = FromFixed(GetFreeBytes(tw.system, tw.state.TempDrive));
  // 44100 x 2 channels x 2 bytes is 176400 bytes a second. The opened file's own 8000 bytes a
  // second would give a time about 22 times as long, far outside the 1% allowed for rounding and
  // for free space that changes between the two readings.
  EXPECT_NEAR(TextSeconds(f.lblCanRecoadTime->text()), free / 176400, free / 176400 / 100)  // 44100 Hz 16 bit stereo
      << f.lblCanRecoadTime->text().toStdString();
  mc.press(MediaControl::Button::Stop);
  WaitUntil([&] { return mc.Mode() == mode::kStopped; });
}
