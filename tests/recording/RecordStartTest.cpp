// SPDX-License-Identifier: GPL-3.0-or-later
// How a new recording begins, through the main window on the virtual sound card: the meter hears
// the input from File > New on and names it, the options of 録音の開始 reach the recording (its
// pre-roll in the saved file, its trigger's "待機中"), and a missing card is told by the meter alone.
#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <gtest/gtest.h>

#include "context/ErrorTexts.h"
#include "context/Settings.h"
#include "engine/DeviceMode.h"
#include "recording/RecordStartOptions.h"
#include "support/RecordWindow.h"
#include "transport/Transport.h"
#include "ui/DeviceDialog.h"
#include "ui/LevelMeter.h"
#include "ui/RecordStartDialog.h"

namespace {
constexpr int kRate = 8000;
const StreamFormat kMono16{kRate, 1, SampleType::S16};

void UseMono16(RecordWindow& tw) {
  tw.state.Frequency = kRate;
  tw.state.BitsPerSample = 16;
  tw.state.Channels = 1;
  tw.state.Interval = 60000;  // the control's own status timer stays out of the way
}

LevelMeter& Meter(RecordWindow& tw) { return *tw.w().findChild<LevelMeter*>(QStringLiteral("LevelMeter")); }
QString Default(RecordWindow& tw) { return tw.clock().captureDevices.front().description; }

void Store(RecordWindow& tw, const RecordStartValues& v) { SaveRecordStartValues(tw.settings, v); }
}  // namespace

TEST(RecordStart, TheMeterHearsTheInputFromFileNewOnAndNamesIt) {
  RecordWindow tw;
  UseMono16(tw);
  Transport& transport = tw.w().context().transport;
  tw.clock().captureSignal = [](std::uint64_t, int) { return std::int16_t{8192}; };  // a quarter of full scale
  tw.newRecording(tw.path("take.wav"));
  ASSERT_TRUE(transport.monitoring());
  EXPECT_EQ(transport.mode(), mode::kStopped);
  // The sound server lists the input under the file it is to be recorded into, not the empty
  // file the recording starts from.
  EXPECT_EQ(tw.clock().openedTitle(StreamDirection::Capture), QStringLiteral("take.wav"));
  EXPECT_EQ(Meter(tw).caption(), QStringLiteral("入力: %1").arg(Default(tw)));
  EXPECT_TRUE(Meter(tw).toolTip().contains(Default(tw)));
  EXPECT_EQ(Meter(tw).accessibleDescription(), Meter(tw).toolTip());
  tw.clock().advance(100);
  const std::vector<float> peaks = transport.levels();
  ASSERT_EQ(peaks.size(), 1u);
  EXPECT_FLOAT_EQ(peaks[0], 0.25f);

  // Another input chosen, the meter listens to it at once.
  tw.dialogs.handleModal([](QDialog& dlg) {
    auto& d = dynamic_cast<DeviceDialog&>(dlg);
    d.inputList->setCurrentItem(d.inputList->findItems(QStringLiteral("USB Microphone"), Qt::MatchExactly).value(0));
    d.okButton->click();
    return d.result();
  });
  FindAction(tw.w(), "mnuOptionDevices")->trigger();
  EXPECT_EQ(tw.clock().openedDevice(StreamDirection::Capture), QStringLiteral("virtual-usb-mic"));
  EXPECT_EQ(tw.clock().openStreams(), 1);
  EXPECT_EQ(Meter(tw).caption(), QStringLiteral("入力: USB Microphone"));

  // Another file lets go of the input, and the meter says nothing of one.
  WriteSilentWav(tw.path("other.wav"), kRate, 1, 16, 100);
  transport.open(tw.path("other.wav"));
  EXPECT_FALSE(transport.monitoring());
  EXPECT_EQ(tw.clock().openStreams(), 0);
  EXPECT_TRUE(Meter(tw).caption().isEmpty());
}

TEST(RecordStart, WithoutASoundCardTheMeterSaysWhyAndNoBoxIsShown) {
  RecordWindow tw;
  UseMono16(tw);
  tw.clock().captureFault = StreamError::NoDevice;
  tw.newRecording(tw.path("take.wav"));
  Transport& transport = tw.w().context().transport;
  EXPECT_FALSE(transport.monitoring());
  EXPECT_TRUE(transport.recordEnabled());
  EXPECT_TRUE(tw.dialogs.shown().isEmpty());
  EXPECT_EQ(Meter(tw).caption(), QStringLiteral("入力なし"));
  EXPECT_TRUE(Meter(tw).toolTip().contains(DeviceErrorText(transport.monitorError()))) << Meter(tw).toolTip().toStdString();
  // The card back, Record records as it always did.
  tw.clock().captureFault = StreamError::None;
  EXPECT_EQ(transport.perform(Transport::Command::Record), DeviceError::None);
  EXPECT_EQ(transport.mode(), mode::kRecording);
}

// Pre-record of one second: the saved file begins with the second before Record, continuous with
// what followed.
TEST(RecordStart, PreRecordPutsTheSecondsBeforeRecordAtTheHeadOfTheSavedFile) {
  RecordWindow tw;
  UseMono16(tw);
  RecordStartValues v;
  v.preRecord = true;
  v.preRecordSeconds = 1;
  Store(tw, v);
  const QString target = tw.path("take.wav");
  tw.newRecording(target);
  Transport& transport = tw.w().context().transport;
  tw.clock().advanceFrames(3 * kRate);
  ASSERT_EQ(transport.perform(Transport::Command::Record), DeviceError::None);
  tw.clock().advanceFrames(500);
  ASSERT_EQ(transport.perform(Transport::Command::Stop), DeviceError::None);
  ASSERT_TRUE(WaitUntil([&] { return transport.state() == Transport::State::Stopped; }));
  FindAction(tw.w(), "mnuFileSave")->trigger();
  ASSERT_TRUE(transport.error() == DeviceError::None);
  EXPECT_FALSE(transport.monitoring());  // saved: no longer a new recording
  const WavContent saved = ReadWav(target);
  EXPECT_TRUE(saved.data == VirtualAudioBackend::CaptureBytes(kMono16, 2 * kRate, kRate + 500)) << saved.data.size();
}

// With the trigger on, Record arms it: the status bar says "待機中" until the sound comes, the
// transport counts as recording (no play, no seek), and Stop keeps only what was recorded. The
// turns reach the status bar as the device's notices, with the status timer stopped and nothing
// polling the levels; silence that pauses the recording brings "待機中" back.
TEST(RecordStart, TheTriggerWaitsInTheStatusBarUntilTheSoundComes) {
  RecordWindow tw;
  UseMono16(tw);
  RecordStartValues v;
  v.trigger = true;
  v.levelDb = -20;
  v.pauseOnSilence = true;
  v.pauseSeconds = 1;
  Store(tw, v);
  tw.clock().captureSignal = [](std::uint64_t frame, int) {
    // silence for a second, then a tone for a second, then silence
    return static_cast<std::int16_t>(frame >= kRate && frame < 2 * kRate ? 16000 : 10);
  };
  const QString target = tw.path("take.wav");
  tw.newRecording(target);
  Transport& transport = tw.w().context().transport;
  MainWindow& f = tw.w();
  const QString before = f.panelText(MainView::Panel::Message);
  ASSERT_EQ(transport.perform(Transport::Command::Record), DeviceError::None);
  EXPECT_TRUE(transport.waitingForSound());
  EXPECT_EQ(f.panelText(MainView::Panel::Message), QStringLiteral("待機中"));
  EXPECT_TRUE(tw.sleepInhibitor.held);  // the desktop stays awake for the sound to come
  EXPECT_FALSE(transport.isAvailable(Transport::Command::Play));
  EXPECT_FALSE(transport.canSeek());
  transport.setUpdateInterval(0);
  auto* statusTimer = transport.findChild<QTimer*>(QStringLiteral("statusTimer"));
  ASSERT_NE(statusTimer, nullptr);
  EXPECT_FALSE(statusTimer->isActive());
  tw.clock().advanceFrames(kRate / 2);
  EXPECT_EQ(transport.positionFrames(), 0);
  tw.clock().advanceFrames(kRate);
  ASSERT_TRUE(WaitUntil([&] { return f.panelText(MainView::Panel::Message) == before; }));
  EXPECT_FALSE(transport.waitingForSound());
  EXPECT_TRUE(tw.sleepInhibitor.held);
  tw.clock().advanceFrames(2 * kRate);
  ASSERT_TRUE(WaitUntil([&] { return f.panelText(MainView::Panel::Message) == QStringLiteral("待機中"); }));
  EXPECT_TRUE(transport.waitingForSound());
  EXPECT_TRUE(tw.sleepInhibitor.held);
  EXPECT_FALSE(statusTimer->isActive());
  ASSERT_EQ(transport.perform(Transport::Command::Stop), DeviceError::None);
  ASSERT_TRUE(WaitUntil([&] { return transport.state() == Transport::State::Stopped; }));
  EXPECT_NE(f.panelText(MainView::Panel::Message), QStringLiteral("待機中"));
  // From the tone's first frame to the end of the silence that paused it.
  EXPECT_EQ(transport.lengthFrames(), 2 * kRate);
  EXPECT_FALSE(tw.sleepInhibitor.held);
  EXPECT_EQ(tw.sleepInhibitor.releases, 1);
}

TEST(RecordStart, TheDialogShowsTheStoredValuesAndOkStoresThem) {
  RecordWindow tw;
  RecordStartValues stored;
  stored.preRecord = true;
  stored.preRecordSeconds = 12;
  Store(tw, stored);
  RecordStartValues shown;
  tw.dialogs.handleModal([&shown](QDialog& dlg) {
    auto& d = dynamic_cast<RecordStartDialog&>(dlg);
    shown = d.values();
    EXPECT_FALSE(d.levelDb->isEnabled());  // the trigger is off
    d.triggerBox->setChecked(true);
    EXPECT_TRUE(d.levelDb->isEnabled());
    EXPECT_FALSE(d.pauseSeconds->isEnabled());
    d.levelDb->setValue(-42);
    d.pauseBox->setChecked(true);
    d.pauseSeconds->setValue(7);
    d.okButton->click();
    return d.result();
  });
  onOptionRecordStart(tw.w().context());
  EXPECT_EQ(shown, stored);
  RecordStartValues expected = stored;
  expected.trigger = true;
  expected.levelDb = -42;
  expected.pauseOnSilence = true;
  expected.pauseSeconds = 7;
  EXPECT_EQ(LoadRecordStartValues(tw.settings), expected);
  const RecordStart frames = RecordStartInFrames(expected, 48000);
  EXPECT_EQ(frames.preRollFrames, 12 * 48000);
  EXPECT_EQ(frames.trigger.soundFrames, 4800);
  EXPECT_EQ(frames.trigger.silenceFrames, 7 * 48000);
  EXPECT_NEAR(frames.trigger.threshold, 0.00794, 0.00001);
}

// What the store holds out of range gives the defaults.
TEST(RecordStart, StoredValuesOutOfRangeGiveTheDefaults) {
  RecordWindow tw;
  for (const QString& key : {settings::kPreRecordSeconds, settings::kTriggerLevel, settings::kTriggerPauseSeconds})
    tw.settings.SaveSetting(settings::kApp, settings::kSection, key, QStringLiteral("99"));
  EXPECT_EQ(LoadRecordStartValues(tw.settings), RecordStartValues{});
}
