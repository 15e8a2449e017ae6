// SPDX-License-Identifier: GPL-3.0-or-later
// The level a recording or a play shows: each channel's peak over the blocks since the last read.
#include <cmath>

#include "WaveDeviceFixture.h"
#include "engine/PeakMeter.h"

using namespace wavtest;

namespace {
const QByteArray kStereo = Fmt(1, 2, 8000, 16);

void ExpectDbfs(float peak, double db) {
  if (std::isinf(db)) EXPECT_EQ(PeakToDbfs(peak), db);
  else EXPECT_NEAR(PeakToDbfs(peak), db, 0.01);
}
}  // namespace

TEST_F(DeviceTest, ARecordingsPeaksFollowTheSignalPerChannel) {
  struct Case {
    const char* name;
    std::int16_t left, right;
    double leftDb, rightDb;
  };
  const double silent = -std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {"silence", 0, 0, silent, silent},
      {"full scale", -32768, 32767, 0.0, 0.0},
      {"-6 dBFS left, silence right", 16384, 0, -6.02, silent},
      {"-6 dBFS negative", -16384, -16384, -6.02, -6.02},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    audio.captureSignal = [c](std::uint64_t frame, int channel) {
      const std::int16_t v = channel == 0 ? c.left : c.right;
      return frame % 2 ? v : std::int16_t{0};  // the peak, not the average
    };
    openWav("new.wav", Wav(kStereo, {}));
    ASSERT_EQ(dev.record(), DeviceError::None);
    audio.advanceFrames(800);
    const std::vector<float> peaks = dev.takePeaks();
    ASSERT_EQ(peaks.size(), 2u);
    ExpectDbfs(peaks[0], c.leftDb);
    ExpectDbfs(peaks[1], c.rightDb);
    // A read starts the next interval: no blocks since, no level.
    EXPECT_EQ(dev.takePeaks(), (std::vector<float>{0.0f, 0.0f}));
    dev.close();
  }
}

TEST_F(DeviceTest, PlayingMetersWhatIsPlayedAndNothingOnceStopped) {
  QByteArray data;
  for (int f = 0; f < 8000; ++f) data += Le16(f == 100 ? 16384 : 0) + Le16(0);  // one loud frame left
  openWav("song.wav", Wav(kStereo, data));
  EXPECT_TRUE(dev.takePeaks().empty());
  ASSERT_EQ(dev.play(), DeviceError::None);
  audio.advanceFrames(50);
  EXPECT_EQ(dev.takePeaks(), (std::vector<float>{0.0f, 0.0f}));
  audio.advanceFrames(100);
  const std::vector<float> peaks = dev.takePeaks();
  ASSERT_EQ(peaks.size(), 2u);
  EXPECT_NEAR(PeakToDbfs(peaks[0]), -6.02, 0.01);
  EXPECT_EQ(peaks[1], 0.0f);
  ASSERT_EQ(dev.stop(), DeviceError::None);
  EXPECT_TRUE(dev.takePeaks().empty());
}
