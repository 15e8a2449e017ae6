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
  ASSERT_EQ(dev.record(), 0);
  audio.advanceFrames(1600);
  settle();
  audio.loseStreams();
  ASSERT_TRUE(finished.wait(5000));
  EXPECT_EQ(finished.last().at(0).toInt(), mci::kHardware);
  EXPECT_EQ(dev.mode(), mode::kStopped);
  EXPECT_EQ(dev.lengthMs(), 200);
  ASSERT_EQ(dev.save(path("out.wav")), 0);
  EXPECT_EQ(ReadFile(path("out.wav")), TakeWav(kFmt, VirtualAudioBackend::CaptureBytes(kStream, 0, 1600)));
}

TEST_F(DeviceTest, PlayingFinishesWhenTheDeviceGoesAway) {
  openWav("song.wav", Wav(kFmt, Pattern(8000 * 2)));
  QSignalSpy finished(&dev, &WaveDevice::finished);
  ASSERT_EQ(dev.play(), 0);
  audio.advanceFrames(800);
  audio.loseStreams();
  ASSERT_TRUE(finished.wait(5000));
  EXPECT_EQ(finished.last().at(0).toInt(), mci::kHardware);
  EXPECT_EQ(dev.mode(), mode::kStopped);
  EXPECT_EQ(dev.positionMs(), 100);
}
