// SPDX-License-Identifier: GPL-3.0-or-later
// The chosen input and output devices on the virtual sound card: the command line's device words,
// the stored choice used by recordings and plays, and a stored device that is missing.
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "context/ErrorTexts.h"
#include "context/AudioDevices.h"
#include "context/Settings.h"
#include "engine/DeviceMode.h"
#include "platform/VirtualAudioBackend.h"
#include "support/TestSupport.h"
#include "support/WavFixture.h"
#include "transport/Transport.h"

namespace {

// Runs the main window on a virtual sound card and checks which device each stream was opened on.
// A test first stores a DeviceChoice or puts device words on the command line, then calls StartUp,
// and after that plays or records through the Transport and asks the card for the opened name. The
// choice has to be in place before StartUp, because the start-up reports a missing device and the
// command line's run begins there. Events are processed last, since that run waits for the drawn
// window and starts from the event loop. The ASSERT leaves only this helper, so the calling test
// continues after it fails.
void StartUp(TestWindow& t) {
  t.w().startUp();
  t.w().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&t.w()));
  QCoreApplication::processEvents();
}

// The name comes from the card and not from the settings, so a fallback shows up as the device
// really opened.
QString OpenedInput(TestWindow& t) { return t.virtualAudio().openedDevice(StreamDirection::Capture); }
QString OpenedOutput(TestWindow& t) { return t.virtualAudio().openedDevice(StreamDirection::Playback); }

}  // namespace

TEST(DeviceChoice, ACommandLineWordNamesADevice) {
  const auto inputs = VirtualAudioBackend::DefaultDevices(StreamDirection::Capture);
  // An exact name is preferred to a mere beginning, and among several beginnings the order of the
  // list decides. The empty word needs its own rule: it begins every string, yet must find
  // nothing.
  const struct {
    const char* word;
    const char* device;  // empty: none
  } cases[] = {
      {"virtual-usb-mic", "virtual-usb-mic"},       // the name
      {"usb microphone", "virtual-usb-mic"},        // the description, any case
      {"USB", "virtual-usb-mic"},                   // the start of the description
      {"virtual-mic", "virtual-mic"},               // a whole name wins over the start of another
      {"Monitor of", "virtual-speakers.monitor"},   // monitors are named too
      {"virtual", "virtual-mic"},                   // the first device the start fits
      {"microphone", ""},                           // inside a description is no start
      {"", ""},
  };
  for (const auto& c : cases) {
    const std::optional<AudioDevice> found = FindDeviceByWord(inputs, QString::fromUtf8(c.word));
    // No match is turned into an empty string, which lets the table write it as "".
    EXPECT_EQ(found ? found->name : QString(), QString::fromUtf8(c.device)) << c.word;
  }
}

TEST(DeviceChoice, TheStoredChoiceRoundTrips) {
  TestServices t;
  EXPECT_EQ(LoadDeviceChoice(t.settings, StreamDirection::Capture), DeviceChoice{});
  SaveDeviceChoice(t.settings, StreamDirection::Capture, {"virtual-usb-mic", "virtual"});
  SaveDeviceChoice(t.settings, StreamDirection::Playback, {"virtual-headset", "virtual"});
  // Both directions are saved before either is read, so a key shared by the two would show the
  // headset here. The parentheses keep the comma inside the braces from splitting the macro's
  // arguments.
  EXPECT_EQ(LoadDeviceChoice(t.settings, StreamDirection::Capture), (DeviceChoice{"virtual-usb-mic", "virtual"}));
  EXPECT_EQ(LoadDeviceChoice(t.settings, StreamDirection::Playback), (DeviceChoice{"virtual-headset", "virtual"}));
}

TEST(DeviceChoice, RecordingAndPlayingUseTheStoredDevices) {
  TestWindow t;
  SaveDeviceChoice(t.settings, StreamDirection::Capture, {"virtual-usb-mic", "virtual"});
  SaveDeviceChoice(t.settings, StreamDirection::Playback, {"virtual-headset", "virtual"});
  StartUp(t);
  const QString file = t.path("a.wav");
  // 8000 frames of 2 bytes are one second of 16-bit mono sound.
  WriteFixtureWav(file, {8000, 16, 1}, QByteArray(8000 * 2, '\x11'));
  Transport& transport = t.w().context().transport;
  transport.open(file);
  transport.play();
  ASSERT_EQ(transport.error(), DeviceError::None) << ErrorMessage(transport).toStdString();
  EXPECT_EQ(OpenedOutput(t), QStringLiteral("virtual-headset"));
  transport.stop();
  transport.setRecordEnabled(true);
  transport.record();
  ASSERT_EQ(transport.error(), DeviceError::None) << ErrorMessage(transport).toStdString();
  EXPECT_EQ(OpenedInput(t), QStringLiteral("virtual-usb-mic"));
  transport.stop();
  // An empty message panel shows that neither stored device was reported as missing.
  EXPECT_TRUE(t.w().panelText(MainView::Panel::Message).isEmpty());
}

TEST(DeviceChoice, AMissingStoredDeviceFallsBackToTheDefaultAndIsKept) {
  // A stored device is found only if name and host API both match: the second row names a device
  // the card has, but under ALSA instead of virtual, and falls back like the unplugged one.
  const struct {
    const char* what;
    DeviceChoice stored;
  } cases[] = {{"a device that is gone", {"unplugged-mic", "virtual"}},
               {"the name under another host API", {"virtual-usb-mic", "ALSA"}}};
  for (const auto& c : cases) {
    TestWindow t;
    SaveDeviceChoice(t.settings, StreamDirection::Capture, c.stored);
    StartUp(t);
    EXPECT_EQ(t.w().panelText(MainView::Panel::Message),
              QStringLiteral("デバイス「%1」が見つからないため、既定のデバイスを使います。").arg(c.stored.name))
        << c.what;
    Transport& transport = StartRecordingIntoNewFile(t);
    ASSERT_EQ(transport.error(), DeviceError::None) << c.what << ErrorMessage(transport).toStdString();
    EXPECT_EQ(OpenedInput(t), QStringLiteral("virtual-mic")) << c.what;
    transport.stop();
    // The fallback must not be written over the stored choice; otherwise one start without the
    // device would lose it for good.
    EXPECT_EQ(LoadDeviceChoice(t.settings, StreamDirection::Capture), c.stored) << c.what;
  }
}

TEST(DeviceChoice, CommandLineDeviceWordsChooseTheRunsDevice) {
  QTemporaryDir dir;
  const QString played = dir.filePath("a.wav");
  WriteFixtureWav(played, {8000, 16, 1}, QByteArray(8000 * 2, '\x11'));
  // The second row puts /IN before -rec and it still counts, unlike /T and /START, which are
  // ignored ahead of the record word.
  const struct {
    QStringList words;
    int mode;
    StreamDirection direction;
    const char* device;
  } cases[] = {
      {{"/REC", "/IN", "usb", dir.filePath("r1.wav")}, mode::kRecording, StreamDirection::Capture, "virtual-usb-mic"},
      {{"/IN", "Monitor of Virtual Speakers", "-rec", dir.filePath("r2.wav")}, mode::kRecording,
       StreamDirection::Capture, "virtual-speakers.monitor"},
      {{"/PLAY", "/OUT", "usb headset", played}, mode::kPlaying, StreamDirection::Playback, "virtual-headset"},
  };
  for (const auto& c : cases) {
    TestWindow t(c.words);
    // The command line's word wins over the stored choice.
    SaveDeviceChoice(t.settings, c.direction, {"virtual-mic", "virtual"});
    StartUp(t);
    // A refused device word would show a box, so an empty list proves that the words were
    // accepted.
    EXPECT_TRUE(t.dialogs.shown().isEmpty()) << c.words.join(' ').toStdString();
    EXPECT_EQ(t.w().context().transport.mode(), c.mode) << c.words.join(' ').toStdString();
    EXPECT_EQ(t.virtualAudio().openedDevice(c.direction), QString::fromUtf8(c.device));
  }
}

TEST(DeviceChoice, AnUnknownCommandLineDeviceIsRefusedAndTheProgramStartsIdle) {
  QTemporaryDir dir;
  const QString file = dir.filePath("new.wav");
  TestWindow t({"/REC", "/IN", "nosuch", file});
  t.dialogs.answer(MsgResult::Ok);
  StartUp(t);
  ASSERT_EQ(t.dialogs.shown().size(), 1);
  EXPECT_EQ(t.dialogs.shown()[0].box.text, QStringLiteral("コマンドラインの「/IN」のデバイスが見つかりません。\n名前= nosuch"));
  EXPECT_EQ(t.dialogs.shown()[0].box.icon, MsgIcon::Information);
  // An unknown device cancels the whole run, not just the device word. Recording from another
  // input instead would fill the file with the wrong sound, so no stream is opened and the file is
  // not even created.
  EXPECT_EQ(t.state.commandLineRun, CommandLineRun::None);
  EXPECT_FALSE(t.state.closeWhenDone);
  EXPECT_EQ(t.virtualAudio().openStreams(), 0);
  EXPECT_FALSE(QFile::exists(file));
}

TEST(DeviceChoice, AChosenDeviceThatGoesAwayRefusesTheRecordingBeforeItStarts) {
  TestWindow t;
  SaveDeviceChoice(t.settings, StreamDirection::Capture, {"virtual-usb-mic", "virtual"});
  StartUp(t);
  // A reference to the card's own list, so the erase below unplugs the device for the program too.
  // It happens after StartUp, when the stored device had been found; the fallback to the default
  // belongs to the start-up and is not repeated when a recording begins.
  auto& inputs = t.virtualAudio().captureDevices;
  std::erase_if(inputs, [](const AudioDevice& d) { return d.name == QStringLiteral("virtual-usb-mic"); });
  Transport& transport = StartRecordingIntoNewFile(t);
  EXPECT_NE(transport.error(), DeviceError::None) << "the chosen device, not the default, is opened";
  EXPECT_FALSE(ErrorMessage(transport).isEmpty());
  EXPECT_NE(transport.mode(), mode::kRecording);
  EXPECT_EQ(t.virtualAudio().openStreams(), 0);
}
