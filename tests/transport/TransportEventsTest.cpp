// SPDX-License-Identifier: GPL-3.0-or-later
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

#include "context/ErrorTexts.h"
#include "context/Refresh.h"
#include "context/RunningCommand.h"
#include "engine/DeviceError.h"
#include "engine/DeviceMode.h"
#include "transport/Transport.h"
#include "context/SystemHelpers.h"
#include "app/TransportEvents.h"
#include "support/RecordWindow.h"

namespace {
// A 20-second silent file open in the control, stopped at 0.
void OpenSilence(RecordWindow& tw) {
  const QString file = tw.path("silence.wav");
  // This makes 160000 frames at 8000 a second, so a second is 8000 frames and a millisecond is 8;
  // the frame numbers in the tests rely on that.
  WriteSilentWav(file, 8000, 1, 8, 20 * 8000);
  Transport& transport = tw.w().context().transport;
  transport.open(file);
  // A failed ASSERT in a helper leaves only the helper, so the calling test would still carry on.
  ASSERT_EQ(transport.error(), DeviceError::None);
  RefreshAfterOpen(tw.w().context());
}

// Confirms the exact landing frame, since a seek that is slightly off could move a case across a
// rounding edge.
void SeekTo(Transport& transport, qint64 frame) {
  transport.seek(frame);
  ASSERT_EQ(transport.positionFrames(), frame);
}

// The event is sent synchronously, so its handlers have run when this returns. A release names the
// left button but reports none as held, as Qt does for a real one.
void Mouse(QWidget* w, QEvent::Type type) {
  QMouseEvent e(type, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}
}  // namespace

TEST(TransportEvents, StoppedStepsCountAndRoundThePositionButShowNothing) {
  RecordWindow tw;
  OpenSilence(tw);
  MainWindow& f = tw.w();
  struct Case {
    qint64 frame;  // 8 a millisecond
    int32_t seconds;
  };
  // Below a tenth is cut, then the tenths round, halves to even.
  const Case cases[] = {{98792, 12}, {100000, 12}, {108000, 14}, {7992, 1}, {3592, 0}, {103999, 13}, {103992, 13}, {99199, 12}};
  // A marker text: if it is still there at the end, no tick wrote to the label.
  FindLabel(f, "Label1_1")->setText("-");
  uint8_t step = f.context().statusCycle.CycleStep;
  for (const Case& c : cases) {
    SeekTo(f.context().transport, c.frame);
    tw.statusTick();
    // The cycle has five steps, 0 to 4, and a tick moves it on by one even when nothing is
    // displayed. The start value is read from the window, not assumed to be 0.
    step = static_cast<uint8_t>((step + 1) % 5);
    EXPECT_EQ(f.context().statusCycle.PositionSeconds, c.seconds) << c.frame;
    EXPECT_EQ(f.context().statusCycle.CycleStep, step);
  }
  EXPECT_EQ(FindLabel(f, "Label1_1")->text(), "-");
  EXPECT_EQ(FindSlider(f)->value(), 0);
}

TEST(TransportEvents, PlayingShowsPositionAndSliderButLeavesRangeAndFreeSpace) {
  RecordWindow tw;
  tw.state.Interval = 60000;
  OpenSilence(tw);
  MainWindow& f = tw.w();
  Transport& transport = f.context().transport;
  SeekTo(transport, 7 * 8000);
  FindSlider(f)->setMaximum(5);  // a value above the range raises it
  // Cleared first, so that the 60000 found after Play can only have been set by the command.
  transport.setUpdateInterval(0);
  transport.perform(Transport::Command::Play);
  ASSERT_EQ(transport.mode(), mode::kPlaying);
  EXPECT_EQ(transport.updateInterval(), 60000);  // the Play button turns the displays on
  FindLabel(f, "lblDiskFree")->setText("-");
  FindLabel(f, "lblCanRecoadTime")->setText("-");
  while (f.context().statusCycle.CycleStep != 0) tw.statusTick();
  // Starting at step 0, five ticks take the cycle round once, so the steps that could write the
  // free space and the remaining time have had their turn. The virtual clock is not advanced,
  // which keeps the position at exactly 7.000.
  tw.statusTick(5);
  EXPECT_EQ(FindLabel(f, "Label1_1")->text(), QStringLiteral("位置=7.000"));
  EXPECT_EQ(FindSlider(f)->value(), 7);
  EXPECT_EQ(FindSlider(f)->maximum(), 7);
  EXPECT_EQ(FindLabel(f, "lblDiskFree")->text(), "-");
  EXPECT_EQ(FindLabel(f, "lblCanRecoadTime")->text(), "-");
  transport.perform(Transport::Command::Stop);
}

TEST(TransportEvents, JumpButtonsMoveSliderAndPositionAndTakeOneStep) {
  RecordWindow tw;
  OpenSilence(tw);
  MainWindow& f = tw.w();
  Transport& transport = f.context().transport;
  const uint8_t before = f.context().statusCycle.CycleStep;
  // No status tick is sent in this test: the slider, the label and the single cycle step all come
  // from the command itself. Next goes to the end, 160000 frames, which is 20 seconds.
  transport.perform(Transport::Command::Next);
  EXPECT_EQ(f.context().statusCycle.CycleStep, (before + 1) % 5);
  EXPECT_EQ(FindSlider(f)->value(), 20);
  EXPECT_EQ(FindLabel(f, "Label1_1")->text(), QStringLiteral("位置=20.000"));
  transport.perform(Transport::Command::Previous);
  EXPECT_EQ(FindSlider(f)->value(), 0);
  EXPECT_EQ(FindLabel(f, "Label1_1")->text(), QStringLiteral("位置=0.000"));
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
    Transport& transport = f.context().transport;
    if (c.playing) transport.perform(Transport::Command::Play);
    // Set after Play, which would overwrite it. As 500 differs from both 0 and the configured
    // interval, the checks below show that the press clears it and that the release takes the
    // configured value, not the one from before the press.
    transport.setUpdateInterval(500);
    Mouse(FindSlider(f), QEvent::MouseButtonPress);
    EXPECT_EQ(transport.updateInterval(), 0);
    FindSlider(f)->setValue(9);  // dragged there
    Mouse(FindSlider(f), QEvent::MouseButtonRelease);
    // The slider counts whole seconds, so 9 must land on frame 72000. This is exact even while
    // playing, because the virtual clock stands still.
    EXPECT_EQ(transport.positionFrames(), 9 * 8000) << c.playing;
    EXPECT_EQ(transport.mode(), c.playing ? mode::kPlaying : mode::kStopped);
    EXPECT_EQ(transport.updateInterval(), c.interval);  // off stays off
    transport.perform(Transport::Command::Stop);
  }
}

TEST(TransportEvents, SliderIgnoresTheMouseWhileARecordingRuns) {
  RecordWindow tw;
  tw.state.Interval = 60000;
  tw.newRecording(tw.path("rec.wav"));
  Transport& transport = tw.w().context().transport;
  transport.perform(Transport::Command::Record);
  Mouse(FindSlider(tw.w()), QEvent::MouseButtonPress);
  Mouse(FindSlider(tw.w()), QEvent::MouseButtonRelease);
  // A press that was acted on would have left 0 here, as it does outside a recording.
  EXPECT_EQ(transport.updateInterval(), 60000);
  EXPECT_EQ(transport.mode(), mode::kRecording);
  transport.perform(Transport::Command::Stop);
  // The end of the recording may need the event loop, so the test lets it finish before the window
  // is destroyed.
  WaitUntil([&] { return transport.mode() == mode::kStopped; });
}

// Whether the slider seeks is the transport's and the commands' state, not the slider's: a command
// that lets events run holds the file even with the slider enabled.
TEST(TransportEvents, SliderDoesNotSeekWhileAnotherCommandHoldsTheFile) {
  RecordWindow tw;
  OpenSilence(tw);
  MainWindow& f = tw.w();
  Transport& transport = f.context().transport;
  {
    // Counts as a running command until the end of this block; the same gesture is then repeated
    // after it and does seek.
    RunningCommand running(f.context());
    // Qt gives no mouse events to a disabled widget, so without this check the test could pass
    // without reaching the handler.
    ASSERT_TRUE(FindSlider(f)->isEnabled());
    Mouse(FindSlider(f), QEvent::MouseButtonPress);
    FindSlider(f)->setValue(9);
    Mouse(FindSlider(f), QEvent::MouseButtonRelease);
    EXPECT_EQ(transport.positionFrames(), 0);
  }
  Mouse(FindSlider(f), QEvent::MouseButtonPress);
  FindSlider(f)->setValue(9);
  Mouse(FindSlider(f), QEvent::MouseButtonRelease);
  EXPECT_EQ(transport.positionFrames(), 9 * 8000);
}

// One command does both: Pause sets the interval to 0 while playing, and from the paused state it
// resumes and brings back the configured 60000.
TEST(TransportEvents, PauseTurnsTheDisplaysOffAndItsResumeOnAgain) {
  RecordWindow tw;
  tw.state.Interval = 60000;
  OpenSilence(tw);
  Transport& transport = tw.w().context().transport;
  transport.perform(Transport::Command::Play);
  transport.perform(Transport::Command::Pause);
  ASSERT_EQ(transport.mode(), mode::kPaused);
  EXPECT_EQ(transport.updateInterval(), 0);
  transport.perform(Transport::Command::Pause);
  ASSERT_EQ(transport.mode(), mode::kPlaying);
  EXPECT_EQ(transport.updateInterval(), 60000);
  transport.perform(Transport::Command::Stop);
}

TEST(TransportEvents, ARecordingThatCannotStartGivesTheSliderBack) {
  RecordWindow tw;
  // No card from File > New on: the input it opens for the meter would carry the recording.
  tw.clock().captureFault = StreamError::NoDevice;
  tw.newRecording(tw.path("nocard.wav"));
  Transport& transport = tw.w().context().transport;
  tw.dialogs.answer(MsgResult::Ok);
  transport.perform(Transport::Command::Record);
  EXPECT_NE(transport.error(), DeviceError::None);
  EXPECT_NE(transport.mode(), mode::kRecording);
  EXPECT_TRUE(FindSlider(tw.w())->isEnabled());
  EXPECT_EQ(FindLabel(tw.w(), "Label1_1")->text(), QStringLiteral("位置=0.000"));
  // The user is told why, in the device's words, and nothing counts as unsaved.
  ASSERT_EQ(tw.dialogs.shown().size(), 1);
  EXPECT_EQ(tw.dialogs.shown()[0].box.text, ErrorMessage(transport));
  // The box is compared with the result of this same function, so two empty texts would match
  // without this check.
  EXPECT_FALSE(ErrorMessage(transport).isEmpty());
  EXPECT_EQ(tw.dialogs.shown()[0].box.icon, MsgIcon::Error);
  EXPECT_FALSE(tw.document().isUnsaved());
}

// The card goes away during a pause: the resume fails, which ends the recording, told once.
TEST(TransportEvents, AResumeThatFailsEndsTheRecordingAndIsToldOnce) {
  // Both Record and Pause resume a paused recording, and each must fail in the same way.
  for (Transport::Command resume : {Transport::Command::Record, Transport::Command::Pause}) {
    RecordWindow tw;
    tw.newRecording(tw.path("paused.wav"));
    Transport& transport = tw.w().context().transport;
    transport.perform(Transport::Command::Record);
    // Gives the recording some content, which is why the document must count as unsaved after the
    // failure.
    tw.clock().advance(300);
    transport.perform(Transport::Command::Pause);
    ASSERT_EQ(transport.mode(), mode::kPaused);
    // The input the pause kept open for the meter goes with the card.
    tw.clock().loseStreams();
    // Losing the streams ends the input already open; this fault also keeps the resume from
    // opening a new one.
    tw.clock().captureFault = StreamError::NoDevice;
    tw.dialogs.answer(MsgResult::Ok);
    // Created only after the pause, so it counts nothing but the end that the failed resume
    // causes.
    QSignalSpy done(&transport, &Transport::done);
    transport.perform(resume);
    ASSERT_TRUE(WaitUntil([&] { return done.count() == 1; })) << static_cast<int>(resume);
    ASSERT_EQ(tw.dialogs.shown().size(), 1) << static_cast<int>(resume);
    EXPECT_EQ(tw.dialogs.shown()[0].box.text, DeviceErrorText(DeviceError::NoSoundDevice));
    EXPECT_EQ(tw.w().panelText(MainView::Panel::Message), QStringLiteral("録音は途中で停止しました。"));
    EXPECT_EQ(transport.mode(), mode::kStopped);
    EXPECT_TRUE(FindSlider(tw.w())->isEnabled());
    EXPECT_TRUE(tw.document().isUnsaved()) << "the 300 ms before the pause are kept";
  }
}

TEST(TransportEvents, RecordingIntoAnOpenedFileEstimatesWithTheProgramsFormat) {
  RecordWindow tw;
  tw.state.Interval = 60000;
  OpenSilence(tw);  // 8000 Hz, 8 bits, mono
  MainWindow& f = tw.w();
  FindAction(f, "mnuOptionRecoadFlag")->trigger();
  Transport& transport = f.context().transport;
  transport.perform(Transport::Command::Record);
  ASSERT_EQ(transport.mode(), mode::kRecording);
  while (f.context().statusCycle.CycleStep != 3) tw.statusTick();
  // The cycle stands at step 3 here, and this tick carries out the step that writes the estimate.
  tw.statusTick();
  const double free = FromFixed(GetFreeBytes(tw.system, tw.state.TempDrive));
  // The divisor is 44100 frames of 2 channels and 2 bytes, 176400 bytes a second. The opened
  // file's own format needs only 8000, which would give about 22 times the time, far outside the
  // 1% tolerance.
  EXPECT_NEAR(TextSeconds(FindLabel(f, "lblCanRecoadTime")->text()), free / 176400, free / 176400 / 100)  // 44100 Hz 16 bit stereo
      << FindLabel(f, "lblCanRecoadTime")->text().toStdString();
  transport.perform(Transport::Command::Stop);
  WaitUntil([&] { return transport.mode() == mode::kStopped; });
}
