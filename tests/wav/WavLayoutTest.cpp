// SPDX-License-Identifier: GPL-3.0-or-later
// Files with very many chunks besides "fmt " and "data": opened for editing, and every chunk kept
// when they are saved; a file with more chunk heads than the walk reads is not taken apart.
#include "engine/WaveDeviceFixture.h"

using namespace wavtest;

namespace {
// n small chunks one after another, each with its own number in its body.
QByteArray SmallChunks(int n) {
  QByteArray all;
  for (int i = 0; i < n; ++i) all += Chunk("note", Le32(static_cast<uint32_t>(i)) + "x");
  return all;
}
}  // namespace

TEST_F(DeviceTest, ManySmallChunksAreWalkedAndKept) {
  const QByteArray fmt = Fmt(1, 1, 8000, 16), samples = Pattern(16000), notes = SmallChunks(20000);
  const struct {
    const char* what;
    QByteArray before, after;
  } cases[] = {
      {"before the data", notes, {}},
      {"after the data", {}, notes},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    openWav("many.wav", Wav(fmt, samples, c.before, c.after));
    EXPECT_TRUE(dev.canRecord());
    EXPECT_EQ(dev.lengthFrames(), 8000);
    ASSERT_EQ(dev.deleteFrames(0, 4000), DeviceError::None);
    ASSERT_EQ(dev.save(path("saved.wav")), DeviceError::None);
    EXPECT_EQ(ReadFile(path("saved.wav")), Wav(fmt, samples.mid(8000), c.before, c.after));
    dev.close();
  }
}

TEST_F(DeviceTest, MoreChunkHeadsThanTheWalkReadsLeaveTheFileAsItIs) {
  // Empty chunks after the data, more than the walk takes apart: the file is played as it is
  // rather than edited with chunks unseen, and saving it elsewhere copies it unchanged.
  const QByteArray empty = Chunk("none", {});
  const QByteArray wav = Wav(Fmt(1, 1, 8000, 16), Pattern(1600), {}, empty.repeated((1 << 20) + 1));
  ASSERT_TRUE(WriteFile(path("crowded.wav"), wav));
  if (dev.open(path("crowded.wav")) == DeviceError::None) {
    EXPECT_FALSE(dev.canRecord());
    EXPECT_EQ(dev.deleteFrames(0, 80), DeviceError::FormatNotEditable);
    EXPECT_EQ(dev.save(path("copy.wav")), DeviceError::None);
    EXPECT_EQ(ReadFile(path("copy.wav")), wav);
  } else {
    EXPECT_EQ(dev.lastError(), DeviceError::InvalidFile);
  }
}
