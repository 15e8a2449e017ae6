// The transport's notifications outside recording: the position in whole seconds, the
// steps that change nothing while stopped or playing, the jumps of the transport commands, and the
// slider's press and release.
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QAction>
#include <QSignalSpy>
#include <QSlider>
#include <gtest/gtest.h>

#include "app/Refresh.h"
#include "engine/DeviceError.h"
#include "engine/DeviceMode.h"
#include "transport/Transport.h"
#include "app/SystemHelpers.h"
#include "transport/TransportEvents.h"
#include "support/RecordWindow.h"

namespace {
// A 20-second silent file open in the control, stopped at 0.
void OpenSilence(RecordWindow& tw) {
  const QString file = tw.path("silence.wav");
  // 160000 samples at 8000 a second make the 20 seconds.
  WriteSilentWav(file, 8000, 1, 8, 20 * 8000);
  Transport& mc = tw.w().context().transport;
  mc.setFileName(file);
  mc.open();
  // ASSERT_EQ leaves by a plain return, so the helper must be void, and a failure ends the helper
  // but not the test that called it.
  ASSERT_EQ(mc.error(), 0);
  RefreshAfterOpen(tw.w().context());
}

void SeekTo(Transport& mc, qint64 ms) {
  // seek() takes its target from To and uses it up, so To is set again for each seek.
  mc.setTo(ms);
  mc.seek();
  ASSERT_EQ(mc.position(), ms);
}

void Mouse(QWidget* w, QEvent::Type type) {
  // The first button argument is the one that changed, the second those still held down, so a
  // release carries NoButton there.
  QMouseEvent e(type, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
  // sendEvent() delivers before it returns, so callers can check the result on the next line.
  QApplication::sendEvent(w, &e);
}
}  // namespace

TEST(TransportEvents, StoppedStepsCountAndRoundThePositionButShowNothing) {
  RecordWindow tw;
  OpenSilence(tw);
  MainWindow& f = tw.w();
  struct Case {
    qint64 ms;
    int32_t seconds;
  };
  // Halves go to the even second: 12500 gives 12 but 13500 gives 14. Other values go to the
  // nearest, so 999 gives 1 and 449 gives 0.
  const Case cases[] = {{12349, 12}, {12500, 12}, {13500, 14}, {999, 1}, {449, 0}};
  // The dash is a marker: if it is still there at the end, no tick has written to the label.
  FindLabel(f, "Label1_1")->setText("-");
  uint8_t step = f.context().statusCycle.CycleStep;
  for (const Case& c : cases) {
    SeekTo(f.context().transport, c.ms);
    tw.statusTick();
    // The step runs from 0 to 4 and then wraps. Its start value is read from the window, so the
    // test does not depend on the steps taken while opening.
    step = static_cast<uint8_t>((step + 1) % 5);
    EXPECT_EQ(f.context().statusCycle.PositionSeconds, c.seconds) << c.ms;
    EXPECT_EQ(f.context().statusCycle.CycleStep, step);
  }
  EXPECT_EQ(FindLabel(f, "Label1_1")->text(), "-");
  EXPECT_EQ(FindSlider(f)->value(), 0);
}

TEST(TransportEvents, PlayingShowsPositionAndSliderButLeavesRangeAndFreeSpace) {
  RecordWindow tw;
  // At one minute the transport's own timer stays out of the way, and the steps come from
  // statusTick().
  tw.state.Interval = 60000;
  OpenSilence(tw);
  MainWindow& f = tw.w();
  Transport& mc = f.context().transport;
  SeekTo(mc, 7000);
  FindSlider(f)->setMaximum(5);  // a value above the range raises it
  // Switched off first, so that the 60000 checked below can only have been set by Play.
  mc.setUpdateInterval(0);
  mc.perform(Transport::Command::Play);
  ASSERT_EQ(mc.mode(), mode::kPlaying);
  EXPECT_EQ(mc.updateInterval(), 60000);  // the Play button turns the displays on
  FindLabel(f, "lblDiskFree")->setText("-");
  FindLabel(f, "lblCanRecoadTime")->setText("-");
  while (f.context().statusCycle.CycleStep != 0) tw.statusTick();
  // The loop above ends at step 0, so five ticks go through the whole cycle once. Every display
  // has had its turn, and a dash that remains was left alone on purpose.
  tw.statusTick(5);
  EXPECT_EQ(FindLabel(f, "Label1_1")->text(), QStringLiteral("位置=7"));
  EXPECT_EQ(FindSlider(f)->value(), 7);
  // The range was lowered to 5 above. It grows just to the value 7, not to the file's 20 seconds.
  EXPECT_EQ(FindSlider(f)->maximum(), 7);
  EXPECT_EQ(FindLabel(f, "lblDiskFree")->text(), "-");
  EXPECT_EQ(FindLabel(f, "lblCanRecoadTime")->text(), "-");
  mc.perform(Transport::Command::Stop);
}

TEST(TransportEvents, JumpButtonsMoveSliderAndPositionAndTakeOneStep) {
  RecordWindow tw;
  OpenSilence(tw);
  MainWindow& f = tw.w();
  Transport& mc = f.context().transport;
  const uint8_t before = f.context().statusCycle.CycleStep;
  mc.perform(Transport::Command::Next);
  // Unlike a tick while stopped, a jump also writes the label and the slider. It moves the cycle
  // by exactly one step, from 4 back to 0 if need be.
  EXPECT_EQ(f.context().statusCycle.CycleStep, (before + 1) % 5);
  EXPECT_EQ(FindSlider(f)->value(), 20);
  EXPECT_EQ(FindLabel(f, "Label1_1")->text(), QStringLiteral("位置=20"));
  mc.perform(Transport::Command::Previous);
  EXPECT_EQ(FindSlider(f)->value(), 0);
  EXPECT_EQ(FindLabel(f, "Label1_1")->text(), QStringLiteral("位置=0"));
}

TEST(TransportEvents, SliderPressStopsTheDisplaysAndReleaseSeeks) {
  struct Case {
    bool playing;
    int32_t interval;
  };
  for (const Case& c : {Case{false, 60000}, Case{true, 60000}, Case{false, 0}}) {
    RecordWindow tw;
    tw.state.Interval = c.interval;
    OpenSilence(tw);
    MainWindow& f = tw.w();
    Transport& mc = f.context().transport;
    if (c.playing) mc.perform(Transport::Command::Play);
    // 500 differs from the Interval of each case, so the value after the release must come from
    // the settings and not from what was in force before the press.
    mc.setUpdateInterval(500);
    Mouse(FindSlider(f), QEvent::MouseButtonPress);
    EXPECT_EQ(mc.updateInterval(), 0);
    FindSlider(f)->setValue(9);  // dragged there
    Mouse(FindSlider(f), QEvent::MouseButtonRelease);
    // The slider counts whole seconds, so 9 becomes 9000 ms. The position is exact even while
    // playing, because the virtual clock is not advanced.
    EXPECT_EQ(mc.position(), 9000) << c.playing;
    EXPECT_EQ(mc.mode(), c.playing ? mode::kPlaying : mode::kStopped);
    EXPECT_EQ(mc.updateInterval(), c.interval);  // off stays off
    mc.perform(Transport::Command::Stop);
  }
}

TEST(TransportEvents, SliderIgnoresTheMouseWhileARecordingRuns) {
  RecordWindow tw;
  tw.state.Interval = 60000;
  tw.newRecording(tw.path("rec.wav"));
  Transport& mc = tw.w().context().transport;
  mc.perform(Transport::Command::Record);
  Mouse(FindSlider(tw.w()), QEvent::MouseButtonPress);
  Mouse(FindSlider(tw.w()), QEvent::MouseButtonRelease);
  // A press that was accepted would set the interval to 0, and a release would seek and end the
  // recording. Both values unchanged means both events were ignored.
  EXPECT_EQ(mc.updateInterval(), 60000);
  EXPECT_EQ(mc.mode(), mode::kRecording);
  mc.perform(Transport::Command::Stop);
  WaitUntil([&] { return mc.mode() == mode::kStopped; });
}

TEST(TransportEvents, PauseTurnsTheDisplaysOffAndItsResumeOnAgain) {
  RecordWindow tw;
  tw.state.Interval = 60000;
  OpenSilence(tw);
  Transport& mc = tw.w().context().transport;
  mc.perform(Transport::Command::Play);
  mc.perform(Transport::Command::Pause);
  ASSERT_EQ(mc.mode(), mode::kPaused);
  EXPECT_EQ(mc.updateInterval(), 0);
  // Pause works as a switch: given again while paused, it resumes, and the interval goes from 0
  // back to state.Interval.
  mc.perform(Transport::Command::Pause);
  ASSERT_EQ(mc.mode(), mode::kPlaying);
  EXPECT_EQ(mc.updateInterval(), 60000);
  mc.perform(Transport::Command::Stop);
}

TEST(TransportEvents, ARecordingThatCannotStartGivesTheSliderBack) {
  RecordWindow tw;
  tw.newRecording(tw.path("nocard.wav"));
  tw.clock().captureFault = StreamError::NoDevice;
  Transport& mc = tw.w().context().transport;
  // The failure shows its box inside perform(), so the answer has to be waiting before the
  // command.
  tw.dialogs.answer(MsgResult::Ok);
  mc.perform(Transport::Command::Record);
  EXPECT_NE(mc.error(), 0);
  EXPECT_NE(mc.mode(), mode::kRecording);
  EXPECT_TRUE(FindSlider(tw.w())->isEnabled());
  EXPECT_EQ(FindLabel(tw.w(), "Label1_1")->text(), QStringLiteral("位置=0"));
  // The user is told why, in the device's words, and nothing counts as unsaved.
  ASSERT_EQ(tw.dialogs.shown().size(), 1);
  EXPECT_EQ(tw.dialogs.shown()[0].box.text, mc.errorMessage());
  // Needed beside the comparison above, which two empty texts would also pass.
  EXPECT_FALSE(mc.errorMessage().isEmpty());
  EXPECT_EQ(tw.dialogs.shown()[0].box.icon, MsgIcon::Error);
  EXPECT_FALSE(tw.w().state.unsaved);
}

// The card goes away during a pause: the resume fails, which ends the recording, told once.
TEST(TransportEvents, AResumeThatFailsEndsTheRecordingAndIsToldOnce) {
  // A paused recording can be resumed with either command, and both must end the same way when the
  // card is gone.
  for (Transport::Command resume : {Transport::Command::Record, Transport::Command::Pause}) {
    RecordWindow tw;
    tw.newRecording(tw.path("paused.wav"));
    Transport& mc = tw.w().context().transport;
    mc.perform(Transport::Command::Record);
    tw.clock().advance(300);
    mc.perform(Transport::Command::Pause);
    ASSERT_EQ(mc.mode(), mode::kPaused);
    tw.clock().captureFault = StreamError::NoDevice;
    tw.dialogs.answer(MsgResult::Ok);
    // Created after the pause, so it counts only the end that the failed resume causes. That
    // done() comes through the event loop, hence the wait below.
    QSignalSpy done(&mc, &Transport::done);
    mc.perform(resume);
    ASSERT_TRUE(WaitUntil([&] { return done.count() == 1; })) << static_cast<int>(resume);
    ASSERT_EQ(tw.dialogs.shown().size(), 1) << static_cast<int>(resume);
    EXPECT_EQ(tw.dialogs.shown()[0].box.text, DeviceErrorText(mci::kNoSoundDevice));
    EXPECT_EQ(tw.w().panelText(MainView::Panel::Message), QStringLiteral("録音は途中で停止しました。"));
    EXPECT_EQ(mc.mode(), mode::kStopped);
    EXPECT_TRUE(FindSlider(tw.w())->isEnabled());
    EXPECT_TRUE(tw.w().state.unsaved) << "the 300 ms before the pause are kept";
  }
}

TEST(TransportEvents, RecordingIntoAnOpenedFileEstimatesWithTheProgramsFormat) {
  RecordWindow tw;
  tw.state.Interval = 60000;
  OpenSilence(tw);  // 8000 Hz, 8 bits, mono
  MainWindow& f = tw.w();
  // Comes before Record, which is not available on an opened file until recording is enabled.
  FindAction(f, "mnuOptionRecoadFlag")->trigger();
  Transport& mc = f.context().transport;
  mc.perform(Transport::Command::Record);
  ASSERT_EQ(mc.mode(), mode::kRecording);
  while (f.context().statusCycle.CycleStep != 3) tw.statusTick();
  // The loop above stops at step 3, and the tick from there brings the remaining time up to date.
  tw.statusTick();
  const double free = FromFixed(GetFreeBytes(tw.system, tw.state.TempDrive));
  // 44100 samples of 2 channels and 2 bytes are 176400 bytes a second. The opened file's own 8000
  // bytes a second would give about 22 times as long, far outside the tolerance of one percent.
  EXPECT_NEAR(TextSeconds(FindLabel(f, "lblCanRecoadTime")->text()), free / 176400, free / 176400 / 100)  // 44100 Hz 16 bit stereo
      << FindLabel(f, "lblCanRecoadTime")->text().toStdString();
  mc.perform(Transport::Command::Stop);
  WaitUntil([&] { return mc.mode() == mode::kStopped; });
}
