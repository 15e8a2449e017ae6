// SPDX-License-Identifier: GPL-3.0-or-later
// The virtual backend's devices: each direction lists its own with one default, and a stream
// opens on the device its format names, on the default when it names none, and on nothing else.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/VirtualAudioBackend.h"

namespace {
// These tests check how the virtual backend lists its devices and how it resolves a requested name
// when opening a stream. The first test reads the device lists alone, with Find looking entries up
// by name. The other two pass a stub client to openStream and judge the outcome by the returned
// stream and, in most checks, by the error output too. Backends are not shared between tests, so a
// list edited in one cannot affect another.
class SilentClient final : public StreamClient {
 public:
  Result process(const void*, void*, unsigned long) override { return Continue; }
};

// Matches the exact name and returns null when there is none. The pointer refers into the caller's
// list, so with a temporary list it is valid only within the same full expression.
const AudioDevice* Find(const std::vector<AudioDevice>& list, const QString& name) {
  const auto it = std::find_if(list.begin(), list.end(), [&](const AudioDevice& d) { return d.name == name; });
  return it == list.end() ? nullptr : &*it;
}
}  // namespace

TEST(VirtualAudioBackend, ListsEachDirectionWithOneDefaultAndTheMonitorMarked) {
  VirtualAudioBackend audio;
  for (StreamDirection direction : {StreamDirection::Capture, StreamDirection::Playback}) {
    const std::vector<AudioDevice> list = audio.devices(direction);
    ASSERT_GE(list.size(), 2u);
    EXPECT_EQ(std::count_if(list.begin(), list.end(), [](const AudioDevice& d) { return d.isDefault; }), 1);
    for (const AudioDevice& d : list) {
      EXPECT_FALSE(d.description.isEmpty()) << d.name.toStdString();
      EXPECT_GT(d.channels, 0);
      EXPECT_GT(d.defaultRate, 0);
    }
  }
  const std::vector<AudioDevice> inputs = audio.devices(StreamDirection::Capture);
  const auto monitor = std::find_if(inputs.begin(), inputs.end(), [](const AudioDevice& d) { return d.isMonitor; });
  // Must be an ASSERT: the lines below dereference the iterator, which would be invalid at end().
  ASSERT_NE(monitor, inputs.end());
  EXPECT_FALSE(monitor->isDefault);
  // The monitor hears an output of the list.
  EXPECT_NE(Find(audio.devices(StreamDirection::Playback), monitor->name.chopped(8)), nullptr);
  // This suffix is eight characters long, which is what chopped(8) removes above:
  // virtual-speakers.monitor becomes virtual-speakers.
  EXPECT_TRUE(monitor->name.endsWith(QStringLiteral(".monitor")));
}

TEST(VirtualAudioBackend, OpensTheNamedDeviceOrTheDefault) {
  struct Case {
    StreamDirection direction;
    const char* asked;
    const char* opened;  // null: refused with NoDevice
  };
  const Case cases[] = {
      {StreamDirection::Capture, "", "virtual-mic"},
      {StreamDirection::Capture, "virtual-usb-mic", "virtual-usb-mic"},
      {StreamDirection::Capture, "virtual-speakers.monitor", "virtual-speakers.monitor"},
      {StreamDirection::Capture, "virtual-speakers", nullptr},  // an output is no input
      {StreamDirection::Capture, "USB Microphone", nullptr},    // a description is no name
      {StreamDirection::Playback, "", "virtual-speakers"},
      {StreamDirection::Playback, "virtual-headset", "virtual-headset"},
      {StreamDirection::Playback, "virtual-HEADSET", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    // A fresh backend for each case, so that the zero expected from openStreams() after a refusal
    // counts this attempt alone.
    VirtualAudioBackend audio;
    SilentClient client;
    // Starts as a value that no case expects, so both outcomes prove that openStream wrote the
    // error.
    StreamError error = StreamError::Failed;
    auto stream = audio.openStream(c.direction, {8000, 1, SampleType::S16, QString::fromUtf8(c.asked)}, client, error);
    if (c.opened) {
      ASSERT_NE(stream, nullptr);
      EXPECT_EQ(error, StreamError::None);
      EXPECT_EQ(audio.openedDevice(c.direction), QString::fromUtf8(c.opened));
    } else {
      EXPECT_EQ(stream, nullptr);
      EXPECT_EQ(error, StreamError::NoDevice);
      EXPECT_EQ(audio.openStreams(), 0);
    }
  }
}

TEST(VirtualAudioBackend, ADeviceTakenFromTheListIsNoLongerOpened) {
  VirtualAudioBackend audio;
  SilentClient client;
  StreamError error = StreamError::None;
  // With the default gone, a format that names no device must fail rather than fall to one of the
  // remaining inputs.
  std::erase_if(audio.captureDevices, [](const AudioDevice& d) { return d.isDefault; });
  EXPECT_EQ(audio.openStream(StreamDirection::Capture, {}, client, error), nullptr);
  EXPECT_EQ(error, StreamError::NoDevice);
  // Relies on the list order: index 1 has to be virtual-headset, the name asked for next.
  audio.playbackDevices.erase(audio.playbackDevices.begin() + 1);
  EXPECT_EQ(audio.openStream(StreamDirection::Playback, {44100, 2, SampleType::S16, QStringLiteral("virtual-headset")},
                             client, error),
            nullptr);
  EXPECT_EQ(error, StreamError::NoDevice);
  // The default output is still listed, so removing another device must not stop it from opening.
  EXPECT_NE(audio.openStream(StreamDirection::Playback, {}, client, error), nullptr);
}
