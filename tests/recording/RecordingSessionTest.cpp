// SPDX-License-Identifier: GPL-3.0-or-later
// A recording from File > New to the saved file on the virtual sound card: the status cycle while
// recording, the stop, the record timer, and the saved file compared frame by frame with what
// the card delivered.
#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QSlider>
#include <algorithm>
#include <gtest/gtest.h>

#include "context/ErrorTexts.h"
#include "engine/DeviceError.h"
#include "engine/DeviceMode.h"
#include "transport/Transport.h"
#include "engine/WaveDevice.h"
#include "support/RecordWindow.h"
#include "support/FileSizeLimit.h"

namespace {
// Records from a virtual sound card whose clock the tests move by hand, then checks the window,
// the transport and the saved samples. A test sets the format, opens a new recording, starts it,
// advances the clock and stops; the take file is written in the background, so the helpers wait
// for the disk or the mode before anything is judged. Status displays move on by explicit ticks.
// The expected samples come from the card itself in this format, which must therefore agree with
// the one put into the state.
const StreamFormat kMono16{8000, 1, SampleType::S16};

// Must run before the new recording is opened, which takes its format from the state. The format
// gives 8000 frames of 2 bytes, or 16000 bytes a second, the figure behind the sizes used below.
void UseMono16(RecordWindow& tw) {
  tw.state.Frequency = 8000;
  tw.state.BitsPerSample = 16;
  tw.state.Channels = 1;
  tw.state.Interval = 60000;  // the control's own status timer stays out of the way
}

// Records ms on the virtual clock, a second at a time, each time waiting until the take file on
// disk has caught up, as it does in real time.
void RecordFor(RecordWindow& tw, qint64 ms) {
  Transport& transport = tw.w().context().transport;
  const QString take = transport.device().takeFilePath();
  const qint64 frameBytes = tw.state.Channels * tw.state.BitsPerSample / 8;
  for (qint64 done = 0; done < ms;) {
    const qint64 step = std::min<qint64>(1000, ms - done);
    // The target is counted from the present size, so the header and earlier sound are included
    // whatever they amount to. A full second adds 1000 * 8000 / 1000 * 2 = 16000 bytes. The size
    // must be read before the clock moves, or sound already written would be counted twice and the
    // wait would not end.
    const qint64 until = QFileInfo(take).size() + step * tw.state.Frequency / 1000 * frameBytes;
    tw.clock().advance(step);
    done += step;
    ASSERT_TRUE(WaitUntil([&] { return QFileInfo(take).size() >= until; })) << transport.positionFrames();
  }
}

// Stopping finishes after the command returns. The slider is disabled during a recording, so its
// being enabled again shows that the window, and not just the device, has dealt with the stop.
void StopAndWait(RecordWindow& tw) {
  tw.w().context().transport.perform(Transport::Command::Stop);
  ASSERT_TRUE(WaitUntil([&] { return tw.w().context().transport.mode() == mode::kStopped && FindSlider(tw.w())->isEnabled(); }));
}
}  // namespace

TEST(RecordingSession, RecordsShowsTheStatusCycleStopsAndSavesTheFramesExactly) {
  RecordWindow tw;
  UseMono16(tw);
  MainWindow& f = tw.w();
  Transport& transport = f.context().transport;
  const QString target = tw.path("take.wav");
  tw.newRecording(target);

  transport.perform(Transport::Command::Record);
  ASSERT_EQ(transport.mode(), mode::kRecording);
  EXPECT_TRUE(f.context().document.isUnsaved());
  EXPECT_FALSE(FindSlider(f)->isEnabled());
  EXPECT_EQ(transport.updateInterval(), 60000);
  RecordFor(tw, 3000);

  // One display per notification: position, slider, range, free space; then a quiet step.
  for (QLabel* l : {FindLabel(f, "Label1_1"), FindLabel(f, "lblDiskFree"), FindLabel(f, "lblCanRecoadTime")}) l->setText("-");
  // The dashes show which labels a tick has rewritten; a label still reading "-" was left alone.
  tw.statusTick();
  EXPECT_EQ(FindLabel(f, "Label1_1")->text(), QStringLiteral("位置=3.000"));
  EXPECT_EQ(FindSlider(f)->value(), 0);
  tw.statusTick();
  EXPECT_EQ(FindSlider(f)->value(), 3);
  EXPECT_EQ(FindLabel(f, "lblDiskFree")->text(), "-");
  tw.statusTick();
  // The range reaches 30 s past the recorded time: 3 + 30 = 33, and later 13 + 30 = 43.
  EXPECT_EQ(FindSlider(f)->maximum(), 33);
  EXPECT_EQ(FindLabel(f, "lblDiskFree")->text(), "-");
  tw.statusTick();
  EXPECT_TRUE(FindLabel(f, "lblDiskFree")->text().endsWith(" MB")) << FindLabel(f, "lblDiskFree")->text().toStdString();
  EXPECT_NE(FindLabel(f, "lblCanRecoadTime")->text(), "-");
  for (QLabel* l : {FindLabel(f, "Label1_1"), FindLabel(f, "lblDiskFree"), FindLabel(f, "lblCanRecoadTime")}) l->setText("-");
  // The fifth tick is the quiet one that closes the cycle, so the next tick begins with the
  // position again.
  tw.statusTick();
  EXPECT_EQ(FindLabel(f, "Label1_1")->text(), "-");
  EXPECT_EQ(FindLabel(f, "lblDiskFree")->text(), "-");

  RecordFor(tw, 10000);
  // Three ticks cover position, slider and range and stop short of the free space.
  tw.statusTick(3);
  EXPECT_EQ(FindLabel(f, "Label1_1")->text(), QStringLiteral("位置=13.000"));
  EXPECT_EQ(FindSlider(f)->maximum(), 43);

  StopAndWait(tw);
  EXPECT_EQ(transport.lengthFrames(), 13 * 8000);
  EXPECT_EQ(transport.positionFrames(), 0);  // where the display now says the next run starts
  EXPECT_EQ(FindLabel(f, "Label1_0")->text(), QStringLiteral("長さ=13.000"));
  // Once stopped, the range no longer runs ahead by 30 s: 13 s of sound give 14.
  EXPECT_EQ(FindSlider(f)->maximum(), 14);

  FindAction(f, "mnuFileSave")->trigger();
  EXPECT_TRUE(tw.dialogs.shown().isEmpty());
  EXPECT_EQ(f.panelText(MainView::Panel::Message), QStringLiteral("保存終了"));
  EXPECT_FALSE(f.context().document.isUnsaved());
  // Saving ends the recording setup: the file is opened again for playing, so recording is off
  // until it is enabled anew.
  EXPECT_FALSE(transport.recordEnabled());
  EXPECT_TRUE(FindSlider(f)->isEnabled());
  EXPECT_EQ(transport.mode(), mode::kStopped);  // reopened for playing
  EXPECT_EQ(f.context().document.path(), target);
  EXPECT_EQ(transport.lengthFrames(), 13 * 8000);

  const WavContent saved = ReadWav(target);
  ASSERT_TRUE(saved.valid);
  EXPECT_EQ(saved.rate, 8000);
  EXPECT_EQ(saved.channels, 1);
  EXPECT_EQ(saved.bits, 16);
  // Compared inside a boolean check, so that a difference prints the size and not 208000 bytes of
  // sound.
  EXPECT_TRUE(saved.data == VirtualAudioBackend::CaptureBytes(kMono16, 0, 13 * 8000)) << saved.data.size();
}

TEST(RecordingSession, RecordTimerStopsAtExactlyItsTime) {
  RecordWindow tw;
  UseMono16(tw);
  tw.state.RecTimer = 2000;
  tw.newRecording(tw.path("timed.wav"));
  Transport& transport = tw.w().context().transport;
  transport.perform(Transport::Command::Record);
  // One step well past the limit: the third second must not reach the take. RecordFor would not do
  // here, since it waits for 3 s of data that never arrive.
  tw.clock().advance(3000);
  // No stop command is given; the timer alone has to end the recording and release the slider.
  ASSERT_TRUE(WaitUntil([&] { return transport.mode() == mode::kStopped && FindSlider(tw.w())->isEnabled(); }));
  EXPECT_EQ(transport.lengthFrames(), 2 * 8000);
  FindAction(tw.w(), "mnuFileSave")->trigger();
  const WavContent saved = ReadWav(tw.path("timed.wav"));
  ASSERT_TRUE(saved.valid);
  EXPECT_TRUE(saved.data == VirtualAudioBackend::CaptureBytes(kMono16, 0, 16000)) << saved.data.size();
}

TEST(RecordingSession, SliderRangeOfASecondRecordingGrowsFromItsOwnPosition) {
  RecordWindow tw;
  UseMono16(tw);
  MainWindow& f = tw.w();
  tw.newRecording(tw.path("long.wav"));
  f.context().transport.perform(Transport::Command::Record);
  RecordFor(tw, 60000);
  tw.statusTick(3);
  EXPECT_EQ(FindSlider(f)->maximum(), 90);
  StopAndWait(tw);
  // The first take is given up without saving; with the mark cleared, the new recording has no
  // unsaved sound to ask about.
  f.context().document.setUnsaved(false);

  tw.newRecording(tw.path("short.wav"));
  f.context().transport.perform(Transport::Command::Record);
  RecordFor(tw, 3000);
  tw.statusTick(5);  // a full cycle from wherever it stands
  // 3 + 30 again: the 90 left by the first recording must not survive into the second.
  EXPECT_EQ(FindSlider(f)->maximum(), 33);
  EXPECT_EQ(FindSlider(f)->value(), 3);
  StopAndWait(tw);
}

TEST(RecordingSession, AFullDiskEndsTheRecordingSaysSoAndKeepsWhatItTook) {
  RecordWindow tw;
  UseMono16(tw);
  MainWindow& f = tw.w();
  Transport& transport = f.context().transport;
  tw.newRecording(tw.path("full.wav"));
  tw.dialogs.answer(MsgResult::Ok);
  transport.perform(Transport::Command::Record);
  const QString take = transport.device().takeFilePath();
  {
    // Room for the take's header (44 bytes and 36 kept for a ds64 chunk) and 3 s of sound; each
    // second reaches the take before the next comes.
    constexpr int kHeader = 44 + 36;
    // The limit is 80 + 48000 bytes, so the fourth second is the one that no longer fits. It is
    // lifted at the end of the block, because the later save has to write a file of its own.
    ScopedFileSizeLimit disk(kHeader + 3 * 16000);
    // The bound of five keeps the loop finite should the recording fail to stop.
    for (int second = 1; second <= 5 && transport.mode() == mode::kRecording; ++second) {
      tw.clock().advance(1000);
      WaitUntil([&] { return QFileInfo(take).size() >= kHeader + second * 16000 || transport.mode() != mode::kRecording; });
    }
    // Both are awaited, since the message need not be up at the moment the mode changes.
    ASSERT_TRUE(WaitUntil([&] { return transport.mode() == mode::kStopped && !tw.dialogs.shown().isEmpty(); }));
  }
  ASSERT_EQ(tw.dialogs.shown().size(), 1);
  EXPECT_EQ(tw.dialogs.shown()[0].box.text, DeviceErrorText(DeviceError::DiskFull));
  EXPECT_EQ(tw.dialogs.shown()[0].box.icon, MsgIcon::Error);
  EXPECT_EQ(f.panelText(MainView::Panel::Message), QStringLiteral("録音は途中で停止しました。"));
  EXPECT_TRUE(FindSlider(f)->isEnabled());
  EXPECT_TRUE(f.context().document.isUnsaved()) << "what was taken is still to be saved";
  // The three complete seconds stay usable: 24000 frames, the same count the saved file is checked
  // for.
  EXPECT_EQ(transport.lengthFrames(), 3 * 8000);

  FindAction(f, "mnuFileSave")->trigger();
  const WavContent saved = ReadWav(tw.path("full.wav"));
  ASSERT_TRUE(saved.valid);
  EXPECT_TRUE(saved.data == VirtualAudioBackend::CaptureBytes(kMono16, 0, 3 * 8000)) << saved.data.size();
}

TEST(RecordingSession, DropoutsShowWhileRecordingAndOnceWhenItStops) {
  RecordWindow tw;
  UseMono16(tw);
  MainWindow& f = tw.w();
  Transport& transport = f.context().transport;
  tw.newRecording(tw.path("gaps.wav"));
  transport.perform(Transport::Command::Record);
  RecordFor(tw, 1000);
  const QString before = f.panelText(MainView::Panel::Message);
  tw.statusTick();
  EXPECT_EQ(f.panelText(MainView::Panel::Message), before) << "nothing lost, nothing shown";

  // 240 frames at 8000 a second are 0.03 s, the figure in the message.
  tw.clock().dropCaptureFrames(240);
  // The loss is noticed in the background, so the tick has to wait until the device has counted
  // it.
  ASSERT_TRUE(WaitUntil([&] { return transport.device().recordingDropouts().count == 1; }));
  tw.statusTick();
  EXPECT_EQ(f.panelText(MainView::Panel::Message), QStringLiteral("音切れ 1回 (0.03秒)"));
  RecordFor(tw, 1000);
  // The box appears while the stop is being handled, so its answer is queued beforehand.
  tw.dialogs.answer(MsgResult::Ok);
  StopAndWait(tw);
  ASSERT_EQ(tw.dialogs.shown().size(), 1);
  EXPECT_EQ(tw.dialogs.shown()[0].box.text, QStringLiteral("録音中に音切れがありました: 音切れ 1回 (0.03秒)"));
  EXPECT_EQ(tw.dialogs.shown()[0].box.icon, MsgIcon::Warning);
  // Two recorded seconds; the 240 lost frames add nothing to the length.
  EXPECT_EQ(transport.lengthFrames(), 2 * 8000);
}

// The free space is asked of the system only every few seconds of recording; in between the
// recordable time shown falls by what the recording wrote.
TEST(RecordingSession, TheRecordableTimeShownFallsByTheTimeRecorded) {
  RecordWindow tw;
  UseMono16(tw);
  MainWindow& f = tw.w();
  Transport& transport = f.context().transport;
  tw.newRecording(tw.path("take.wav"));
  transport.perform(Transport::Command::Record);
  ASSERT_EQ(transport.mode(), mode::kRecording);
  auto recordable = [&] {
    while (f.context().statusCycle.CycleStep != 3) tw.statusTick();
    // The tick taken from step 3 is the one that rewrites the free space and the recordable time,
    // so the label is fresh when it is read.
    tw.statusTick();
    return TextSeconds(FindLabel(f, "lblCanRecoadTime")->text());
  };
  const double before = recordable();
  RecordFor(tw, 3000);
  // At 16000 bytes a second, one megabyte written by another program would move a freshly read
  // figure by about a minute; a tolerance of 1 s holds only while the shown time is counted down
  // from the recording itself.
  EXPECT_NEAR(before - recordable(), 3.0, 1.0);
  StopAndWait(tw);
}
