// SPDX-License-Identifier: GPL-3.0-or-later
// A sound device that goes away under a running stream (a sound server that ended): the command
// finishes with the hardware error instead of waiting for ever, and a recording keeps what was
// captured until then.
#include "WaveDeviceFixture.h"

using namespace wavtest;

namespace {
const QByteArray kFmt = Fmt(1, 1, 8000, 16);
const StreamFormat kStream{8000, 1, SampleType::S16};
}  // namespace

TEST_F(DeviceTest, ARecordingWithoutEndFinishesWhenTheDeviceGoesAway) {
  openWav("new.wav", Wav(kFmt, {}));
  QSignalSpy finished(&dev, &WaveDevice::finished);
  ASSERT_EQ(dev.record(), DeviceError::None);
  audio.advanceFrames(1600);
  settle();
  audio.loseStreams();
  ASSERT_TRUE(finished.wait(5000));
  EXPECT_EQ(finished.last().at(0).value<DeviceError>(), DeviceError::Hardware);
  EXPECT_EQ(dev.mode(), mode::kStopped);
  EXPECT_EQ(dev.lengthFrames(), 1600);
  ASSERT_EQ(dev.save(path("out.wav")), DeviceError::None);
  EXPECT_EQ(ReadFile(path("out.wav")), TakeWav(kFmt, VirtualAudioBackend::CaptureBytes(kStream, 0, 1600)));
}

TEST_F(DeviceTest, PlayingFinishesWhenTheDeviceGoesAway) {
  openWav("song.wav", Wav(kFmt, Pattern(8000 * 2)));
  QSignalSpy finished(&dev, &WaveDevice::finished);
  ASSERT_EQ(dev.play(), DeviceError::None);
  audio.advanceFrames(800);
  audio.loseStreams();
  ASSERT_TRUE(finished.wait(5000));
  EXPECT_EQ(finished.last().at(0).value<DeviceError>(), DeviceError::Hardware);
  EXPECT_EQ(dev.mode(), mode::kStopped);
  EXPECT_EQ(dev.positionFrames(), 800);
}

// A card that is still there but no longer calls back (an unplugged USB microphone, a hung sound
// server): after two seconds without sound the command ends as if the device had gone.
TEST_F(DeviceTest, ARecordingEndsWhenTheCardStopsDeliveringAndKeepsTheTake) {
  openWav("new.wav", Wav(kFmt, {}));
  QSignalSpy finished(&dev, &WaveDevice::finished);
  ASSERT_EQ(dev.record(), DeviceError::None);
  audio.advanceFrames(1600);
  ASSERT_TRUE(finished.wait(15000));
  EXPECT_EQ(finished.last().at(0).value<DeviceError>(), DeviceError::Hardware);
  EXPECT_EQ(dev.mode(), mode::kStopped);
  EXPECT_EQ(dev.lengthFrames(), 1600);
  ASSERT_EQ(dev.save(path("out.wav")), DeviceError::None);
  EXPECT_EQ(ReadFile(path("out.wav")), TakeWav(kFmt, VirtualAudioBackend::CaptureBytes(kStream, 0, 1600)));
}

TEST_F(DeviceTest, PlayingEndsWhenTheCardStopsTakingSound) {
  openWav("song.wav", Wav(kFmt, Pattern(8000 * 2)));
  QSignalSpy finished(&dev, &WaveDevice::finished);
  ASSERT_EQ(dev.play(), DeviceError::None);
  audio.advanceFrames(800);
  ASSERT_TRUE(finished.wait(15000));
  EXPECT_EQ(finished.last().at(0).value<DeviceError>(), DeviceError::Hardware);
  EXPECT_EQ(dev.positionFrames(), 800);
}

// Sound the card dropped (an overflow it reports) is counted to the frame, each gap once, and the
// take holds what was delivered around the gaps.
TEST_F(DeviceTest, DroppedCaptureFramesAreCountedExactlyPerGap) {
  openWav("new.wav", Wav(kFmt, {}));
  ASSERT_EQ(dev.record(), DeviceError::None);
  auto waitForCount = [&](quint64 count) {
    for (int i = 0; i < 500 && dev.recordingDropouts().count < count; ++i) settle();
    return dev.recordingDropouts().count;
  };
  audio.advanceFrames(800);
  EXPECT_EQ(dev.recordingDropouts().count, 0u);
  audio.dropCaptureFrames(240);
  ASSERT_EQ(waitForCount(1), 1u);
  audio.advanceFrames(800);
  audio.dropCaptureFrames(80);
  ASSERT_EQ(waitForCount(2), 2u);
  audio.advanceFrames(400);
  ASSERT_EQ(dev.stop(), DeviceError::None);
  const WaveDevice::Dropouts lost = dev.recordingDropouts();
  EXPECT_EQ(lost.count, 2u);
  EXPECT_EQ(lost.frames, 320u);
  EXPECT_EQ(dev.lengthFrames(), 2000);
  // A new recording starts with nothing lost.
  ASSERT_EQ(dev.record(), DeviceError::None);
  EXPECT_EQ(dev.recordingDropouts().count, 0u);
  ASSERT_EQ(dev.stop(), DeviceError::None);
}
