// SPDX-License-Identifier: GPL-3.0-or-later
// The summary the device builds of the file it opens: exact blocks of known signals in each stored
// format, the file shown before it is read, its reuse for a file reopened unchanged, and its growth
// while recording.
#include <QDeadlineTimer>
#include <QFile>
#include <QTest>
#include <algorithm>
#include <cmath>

#include "WaveDeviceFixture.h"
#include "support/SummaryFixture.h"

using namespace wavtest;

namespace {
enum class Signal { Silence, Square, Ramp };
enum class Stored { U8, S16, S24, F32 };

int BitsOf(Stored s) { return s == Stored::U8 ? 8 : s == Stored::S16 ? 16 : s == Stored::S24 ? 24 : 32; }

// The stored value of frame f of channel c: integers as stored, float as the float written.
double StoredValue(Signal sig, Stored st, qint64 f, int c) {
  const bool up = (f / 100 + c) % 2 == 0;  // the square's channels are in opposite phase
  switch (st) {
    case Stored::U8:
      if (sig == Signal::Silence) return 128;
      if (sig == Signal::Square) return up ? 255 : 0;
      return static_cast<double>((f / 256 + c * 37) % 256);  // one value per fine block
    case Stored::S16:
      if (sig == Signal::Silence) return 0;
      if (sig == Signal::Square) return up ? 32767 : -32768;
      return static_cast<double>((f * 5 + c * 7919) % 65536 - 32768);
    case Stored::S24:
      if (sig == Signal::Silence) return 0;
      if (sig == Signal::Square) return up ? 8388607 : -8388608;
      return static_cast<double>((f * 1283 + c * 99991) % (1 << 24) - (1 << 23));
    case Stored::F32:
      if (sig == Signal::Silence) return 0;
      if (sig == Signal::Square) return up ? 1.0 : -1.0;
      return static_cast<float>(static_cast<double>((f + c * 50) % 400) / 200.0 - 1.0);
  }
  return 0;
}

// The value at 16 bits, as the summary promises it.
qint16 Mapped(Stored st, double v) {
  switch (st) {
    case Stored::U8: return static_cast<qint16>((static_cast<int>(v) - 128) * 256);
    case Stored::S16: return static_cast<qint16>(v);
    case Stored::S24: return static_cast<qint16>(static_cast<int>(std::floor(v / 256)));
    case Stored::F32: return static_cast<qint16>(std::clamp(static_cast<float>(v) * 32767.0f, -32768.0f, 32767.0f));
  }
  return 0;
}

QByteArray Samples(Signal sig, Stored st, int channels, qint64 frames) {
  QByteArray out;
  for (qint64 f = 0; f < frames; ++f) {
    for (int c = 0; c < channels; ++c) {
      const double v = StoredValue(sig, st, f, c);
      if (st == Stored::F32) {
        const float x = static_cast<float>(v);
        out.append(reinterpret_cast<const char*>(&x), 4);
      } else {
        const qint32 x = static_cast<qint32>(v);
        out.append(reinterpret_cast<const char*>(&x), BitsOf(st) / 8);
      }
    }
  }
  return out;
}

// Low and high of frames [from, to) of channel c, sample by sample.
SampleRange Reference(Signal sig, Stored st, int c, qint64 from, qint64 to) {
  SampleRange r;
  for (qint64 f = from; f < to; ++f) {
    const qint16 v = Mapped(st, StoredValue(sig, st, f, c));
    r.low = r.empty ? v : std::min(r.low, v);
    r.high = r.empty ? v : std::max(r.high, v);
    r.empty = false;
  }
  return r;
}

::testing::AssertionResult Is(const SampleRange& got, const SampleRange& want) {
  if (SameRange(got, want)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << got.low << ".." << got.high << (got.empty ? " empty" : "") << ", expected "
                                       << want.low << ".." << want.high << (want.empty ? " empty" : "");
}
}  // namespace

TEST_F(DeviceTest, SummaryOfKnownSignalsIsExactAtBothLevels) {
  // Two whole coarse blocks, then a part of one that ends in a partial fine block; and files of
  // several reads' worth.
  constexpr qint64 kShort = 2 * 65536 + 8 * 256 + 77;
  constexpr qint64 kLong = 12 * 65536 + 8 * 256 + 77;
  const struct {
    const char* name;
    Signal signal;
    Stored stored;
    int channels;
    qint16 low, high;  // of the whole file
    qint64 frames = kShort;
  } cases[] = {
      {"silence 8-bit mono", Signal::Silence, Stored::U8, 1, 0, 0},
      {"silence 16-bit stereo", Signal::Silence, Stored::S16, 2, 0, 0},
      {"square 8-bit mono", Signal::Square, Stored::U8, 1, -32768, 32512},
      {"square 8-bit stereo", Signal::Square, Stored::U8, 2, -32768, 32512},
      {"square 16-bit mono", Signal::Square, Stored::S16, 1, -32768, 32767},
      {"square 16-bit stereo", Signal::Square, Stored::S16, 2, -32768, 32767},
      {"ramp 8-bit mono", Signal::Ramp, Stored::U8, 1, -32768, 32512},
      {"ramp 8-bit stereo", Signal::Ramp, Stored::U8, 2, -32768, 32512},
      {"ramp 16-bit mono", Signal::Ramp, Stored::S16, 1, -32768, 32767},
      {"ramp 16-bit stereo", Signal::Ramp, Stored::S16, 2, -32768, 32767},
      {"ramp 24-bit stereo", Signal::Ramp, Stored::S24, 2, -32768, 32767},
      {"ramp 16-bit stereo, long", Signal::Ramp, Stored::S16, 2, -32768, 32767, kLong},
      {"ramp 24-bit stereo, long", Signal::Ramp, Stored::S24, 2, -32768, 32767, kLong},
      {"ramp 8-bit mono, long", Signal::Ramp, Stored::U8, 1, -32768, 32512, kLong},
      {"ramp 16-bit, three channels", Signal::Ramp, Stored::S16, 3, -32768, 32767},
      // Float is read through the decoder.
      {"square float stereo", Signal::Square, Stored::F32, 2, -32767, 32767},
      {"ramp float mono", Signal::Ramp, Stored::F32, 1, -32767, 32603},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const qint64 kFrames = c.frames;
    const int tag = c.stored == Stored::F32 ? 3 : 1;
    const QString file = path(QStringLiteral("signal.wav"));
    ASSERT_TRUE(WriteFile(file, Wav(Fmt(tag, c.channels, 8000, BitsOf(c.stored)),
                                    Samples(c.signal, c.stored, c.channels, kFrames))));
    ASSERT_EQ(dev.open(file), DeviceError::None);
    ASSERT_TRUE(WaitForSummary(dev));
    const WaveSummary& s = *dev.summary();
    ASSERT_EQ(s.frames(), kFrames);
    ASSERT_EQ(s.channels(), c.channels);
    for (int ch = 0; ch < c.channels; ++ch) {
      for (qint64 i = 0; i * 256 < kFrames; ++i)
        ASSERT_TRUE(Is(s.fineBlock(ch, i), Reference(c.signal, c.stored, ch, i * 256, std::min(kFrames, i * 256 + 256))))
            << "fine block " << i << " of channel " << ch;
      for (qint64 i = 0; i * 65536 < kFrames; ++i)
        ASSERT_TRUE(Is(s.coarseBlock(ch, i),
                       Reference(c.signal, c.stored, ch, i * 65536, std::min(kFrames, i * 65536 + 65536))))
            << "coarse block " << i << " of channel " << ch;
      EXPECT_TRUE(s.fineBlock(ch, (kFrames + 255) / 256).empty);
      EXPECT_TRUE(s.coarseBlock(ch, (kFrames + 65535) / 65536).empty);
      EXPECT_TRUE(Is(s.range(ch, 0, kFrames), {c.low, c.high, false}));
      // A stretch from inside one fine block to inside another, over whole coarse blocks: every
      // fine block it touches counts.
      EXPECT_TRUE(Is(s.range(ch, 300, kFrames - 100), Reference(c.signal, c.stored, ch, 256, kFrames)));
      EXPECT_TRUE(Is(s.range(ch, 70000, 70001), Reference(c.signal, c.stored, ch, 69888, 70144)));
      EXPECT_TRUE(s.range(ch, kFrames, kFrames + 1000).empty);
    }
    dev.close();
  }
}

TEST_F(DeviceTest, SummaryIsReadAfterTheOpenAndKeptForTheUnchangedFile) {
  openWav("song.wav", Wav(Fmt(1, 2, 8000, 16), Pattern(100000 * 4)));
  // The open returns before anything is read: the summary is there, empty, for the length.
  const auto first = dev.summary();
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->done());
  EXPECT_EQ(first->frames(), 0);
  ASSERT_TRUE(WaitForSummary(dev));
  EXPECT_EQ(first->expectedFrames(), 100000);
  // Reopened unchanged, the file is not read again; changed, it is.
  ASSERT_EQ(dev.open(path("song.wav")), DeviceError::None);
  EXPECT_EQ(dev.summary(), first);
  QFile f(path("song.wav"));
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  f.seek(100);
  f.write("\x7f\x7f", 2);
  f.close();
  ASSERT_EQ(dev.open(path("song.wav")), DeviceError::None);
  EXPECT_FALSE(dev.summary()->done());
  ASSERT_TRUE(WaitForSummary(dev));
  EXPECT_EQ(dev.summary()->fineBlock(0, 0).high, 0x7f7f);
  // An empty new file has an empty summary, done at once.
  openWav("new.wav", Wav(Fmt(1, 2, 8000, 16), {}));
  EXPECT_TRUE(dev.summary()->done());
  EXPECT_EQ(dev.summary()->frames(), 0);
  dev.close();
  EXPECT_FALSE(dev.summary());
}

TEST_F(DeviceTest, SummaryGrowsWhileRecordingAndEndsAsTheSavedTake) {
  openWav("new.wav", Wav(Fmt(1, 2, 44100, 16), {}));
  QSignalSpy finished(&dev, &WaveDevice::finished);
  // Two recordings one after the other: the second goes on from the first one's summary.
  for (int run = 0; run < 2; ++run) {
    ASSERT_EQ(dev.record(), DeviceError::None);
    const auto live = dev.summary();
    const qint64 before = live->frames();
    EXPECT_FALSE(live->done());
    audio.advanceFrames(30000);
    QTRY_VERIFY_WITH_TIMEOUT(live->frames() == before + 30000, 10000);
    EXPECT_GE(live->expectedFrames(), live->frames());
    EXPECT_FALSE(live->done());
    audio.advanceFrames(12345);
    ASSERT_EQ(dev.stop(), DeviceError::None);
    EXPECT_TRUE(live->done());
    EXPECT_EQ(live->frames(), before + 42345);
  }
  ASSERT_EQ(dev.save(path("out.wav")), DeviceError::None);
  const auto fresh = FreshSummary(path("out.wav"));
  ASSERT_TRUE(fresh);
  EXPECT_TRUE(SameSummary(*dev.summary(), *fresh));
}

TEST_F(DeviceTest, RecordingInsideTheFileSummarisesTheWholeContentAgain) {
  openWav("song.wav", Wav(Fmt(1, 2, 44100, 16), Pattern(80000 * 4)));
  ASSERT_TRUE(WaitForSummary(dev));
  ASSERT_EQ(dev.seek(4410), DeviceError::None);
  QSignalSpy finished(&dev, &WaveDevice::finished);
  ASSERT_EQ(dev.record(std::nullopt, 4410 + 22050), DeviceError::None);
  EXPECT_EQ(runToEnd(finished), DeviceError::None);
  ASSERT_TRUE(WaitForSummary(dev));
  EXPECT_EQ(dev.summary()->frames(), 80000 + 22050);
  ASSERT_EQ(dev.save(path("out.wav")), DeviceError::None);
  const auto fresh = FreshSummary(path("out.wav"));
  ASSERT_TRUE(fresh);
  EXPECT_TRUE(SameSummary(*dev.summary(), *fresh));
}

TEST_F(DeviceTest, ClosingTheFileStopsItsSummary) {
  // A file of 4 GiB of holes: read fast, but not in the moment it takes to close it.
  const QString file = path("large.wav");
  constexpr qint64 kBytes = 0xFFFFFF00;
  ASSERT_TRUE(WriteFile(file, Wav(Fmt(1, 2, 44100, 16), {})));
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(40);
    f.write(Le32(static_cast<quint32>(kBytes)));
    f.seek(4);
    f.write(Le32(static_cast<quint32>(kBytes + 36)));
    ASSERT_TRUE(f.resize(44 + kBytes));
  }
  ASSERT_EQ(dev.open(file), DeviceError::None);
  const auto summary = dev.summary();
  QDeadlineTimer deadline(10000);
  while (summary->frames() == 0 && !deadline.hasExpired()) {
    QCoreApplication::processEvents();
    QThread::msleep(1);
  }
  ASSERT_GT(summary->frames(), 0);
  dev.close();
  EXPECT_FALSE(summary->done());
  const qint64 stoppedAt = summary->frames();
  EXPECT_LT(stoppedAt, kBytes / 4);
  // What it holds stays readable after the device has let go of it.
  EXPECT_TRUE(SameRange(summary->range(0, 0, stoppedAt), {0, 0, false}));
}
