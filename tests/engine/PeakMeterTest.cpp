// SPDX-License-Identifier: GPL-3.0-or-later
// The level a recording or a play shows: each channel's peak over the blocks since the last read.
#include <cmath>

#include "WaveDeviceFixture.h"
#include "engine/PeakMeter.h"

using namespace wavtest;

namespace {
const QByteArray kStereo = Fmt(1, 2, 8000, 16);

// An infinite level is compared for equality, because EXPECT_NEAR would subtract infinity from
// infinity and fail on the NaN.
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

TEST(PeakMeter, TakesEachChannelsLoudestSampleInEveryStoredFormat) {
  // Three stereo frames of each type, written little-endian as stored; the loudest sample of a
  // channel may be negative, and a float that is not a number or infinite counts as silence.
  auto ints = [](int bytes, std::initializer_list<qint64> samples) {
    QByteArray out;
    for (const qint64 v : samples)
      for (int b = 0; b < bytes; ++b) out.append(static_cast<char>((static_cast<quint64>(v) >> (8 * b)) & 0xFF));
    return out;
  };
  auto floats = [](std::initializer_list<float> samples) {
    QByteArray out;
    for (const float v : samples) out.append(reinterpret_cast<const char*>(&v), 4);
    return out;
  };
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    SampleType type;
    QByteArray frames;
    float left, right;
  };
  const Case cases[] = {
      {"8-bit, centred on 128", SampleType::U8, ints(1, {128, 130, 0, 127, 200, 128}), 1.0f, 2.0f / 128},
      {"16-bit", SampleType::S16, ints(2, {100, 16384, -32768, -16385, 0, 0}), 1.0f, 16385.0f / 32768},
      {"24-bit", SampleType::S24, ints(3, {-8388608, 4194304, 1, -4194305, 0, 0}), 1.0f, 4194305.0f / 8388608},
      {"32-bit", SampleType::S32, ints(4, {-2147483648LL, 1 << 30, 5, -(1 << 29), 0, 0}), 1.0f, 0.5f},
      {"float", SampleType::F32, floats({nan, 2.0f, -0.5f, 0.0f, inf, -inf}), 0.5f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const StreamFormat format{8000, 2, c.type};
    PeakMeter meter;
    meter.measure(c.frames.constData(), 3, format);
    const std::vector<float> peaks = meter.take(2);
    ASSERT_EQ(peaks.size(), 2u);
    EXPECT_FLOAT_EQ(peaks[0], c.left);
    EXPECT_FLOAT_EQ(peaks[1], c.right);
    // Sample by sample (as the level trigger looks) the left channel is as loud at its loudest.
    float loudest = 0;
    for (int f = 0; f < 3; ++f)
      loudest = std::max(loudest, SampleMagnitude(reinterpret_cast<const unsigned char*>(c.frames.constData()) +
                                                      f * format.bytesPerFrame(), c.type));
    EXPECT_FLOAT_EQ(loudest, c.left);
  }
}
