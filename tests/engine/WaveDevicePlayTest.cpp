// SPDX-License-Identifier: GPL-3.0-or-later
// Playing on the virtual sound card: what reaches the card, a play's first and last frame, pause, resume and seek,
// and decoded formats.
#include <fcntl.h>
#include <sndfile.h>

#include "WaveDeviceFixture.h"
#include "engine/FrameReaders.h"

using namespace wavtest;

namespace {
const QByteArray kFmt = Fmt(1, 1, 8000, 16);  // 2 bytes a frame, 8 frames a millisecond
}

TEST_F(DeviceTest, PlaysTheWholeFileToTheEndAndSaysSo) {
  const QByteArray data = Pattern(8000 * 2 + 6);  // one second and three frames
  openWav("a.wav", Wav(kFmt, data));
  QSignalSpy finished(&dev, &WaveDevice::finished);
  ASSERT_EQ(dev.play(), DeviceError::None);
  EXPECT_EQ(dev.mode(), mode::kPlaying);
  EXPECT_EQ(runToEnd(finished, 30), DeviceError::None);
  EXPECT_EQ(finished.size(), 1);
  EXPECT_EQ(audio.played().left(data.size()), data);
  EXPECT_EQ(audio.played().mid(data.size()).count('\0'), audio.played().size() - data.size());  // silence after
  EXPECT_EQ(dev.mode(), mode::kStopped);
  EXPECT_EQ(dev.positionFrames(), 8003);
  EXPECT_EQ(dev.lostFrames(), 0u);
}

TEST_F(DeviceTest, FromAndToPlayExactlyThatRange) {
  const QByteArray data = Pattern(8000 * 2);
  openWav("a.wav", Wav(kFmt, data));
  QSignalSpy finished(&dev, &WaveDevice::finished);
  ASSERT_EQ(dev.play(2000, 4000), DeviceError::None);
  EXPECT_EQ(runToEnd(finished, 7), DeviceError::None);
  EXPECT_EQ(audio.played().left(2000 * 2), data.mid(2000 * 2, 2000 * 2));
  EXPECT_EQ(dev.positionFrames(), 4000);
  // The next play starts where this one stopped and runs to the end.
  audio.clearPlayed();
  ASSERT_EQ(dev.play(), DeviceError::None);
  EXPECT_EQ(runToEnd(finished), DeviceError::None);
  EXPECT_EQ(audio.played().left(data.size() - 4000 * 2), data.mid(4000 * 2));
  EXPECT_EQ(dev.play(7200, 6400), DeviceError::OutOfRange);
  EXPECT_EQ(dev.play(8001), DeviceError::OutOfRange);
  EXPECT_EQ(dev.play(0, 8001), DeviceError::OutOfRange);
  EXPECT_EQ(dev.play(-1), DeviceError::OutOfRange);
}

// A play's first and last frame are exact at any rate, also between two milliseconds (at 44.1 kHz
// every millisecond holds 44.1 frames): what reaches the card is those frames, then silence, and
// the position stops on the last.
TEST_F(DeviceTest, APlayFromAndToFramesEndsOnExactlyThatFrameAtAnyRate) {
  for (const int rate : {8000, 44100, 96000}) {
    SCOPED_TRACE(rate);
    const qint64 frames = rate / 2 + 3;
    const QByteArray data = Pattern(frames * 2);
    openWav("a.wav", Wav(Fmt(1, 1, rate, 16), data));
    ASSERT_EQ(dev.lengthFrames(), frames);
    QSignalSpy finished(&dev, &WaveDevice::finished);
    const qint64 from = rate / 10 + 1, to = rate / 4 + 7;
    ASSERT_EQ(dev.seek(from), DeviceError::None);
    EXPECT_EQ(dev.positionFrames(), from);
    audio.clearPlayed();
    ASSERT_EQ(dev.play(from, to), DeviceError::None);
    EXPECT_EQ(runToEnd(finished, 7), DeviceError::None);
    const qsizetype bytes = (to - from) * 2;
    EXPECT_EQ(audio.played().left(bytes), data.mid(from * 2, bytes));
    EXPECT_EQ(audio.played().mid(bytes).count('\0'), audio.played().size() - bytes);
    EXPECT_EQ(dev.positionFrames(), to);
    // To the very end, past the last whole millisecond.
    audio.clearPlayed();
    ASSERT_EQ(dev.play(to, frames), DeviceError::None);
    EXPECT_EQ(runToEnd(finished, 7), DeviceError::None);
    EXPECT_EQ(audio.played().left((frames - to) * 2), data.mid(to * 2));
    EXPECT_EQ(dev.positionFrames(), frames);
    dev.close();
  }
}

TEST_F(DeviceTest, PauseResumeAndSeek) {
  const QByteArray data = Pattern(8000 * 2);
  openWav("a.wav", Wav(kFmt, data));
  QSignalSpy finished(&dev, &WaveDevice::finished);
  ASSERT_EQ(dev.play(), DeviceError::None);
  audio.advanceFrames(800);
  EXPECT_EQ(dev.positionFrames(), 800);
  ASSERT_EQ(dev.pause(), DeviceError::None);
  EXPECT_EQ(dev.mode(), mode::kPaused);
  audio.advanceFrames(800);  // a paused device consumes nothing
  EXPECT_EQ(audio.played().size(), 800 * 2);
  ASSERT_EQ(dev.resume(), DeviceError::None);
  EXPECT_EQ(dev.mode(), mode::kPlaying);
  audio.advanceFrames(800);
  EXPECT_EQ(audio.played(), data.left(1600 * 2));  // no gap, no repeat
  EXPECT_TRUE(finished.isEmpty());
  // Seeking stops the play (which then reports its end) and moves the position.
  ASSERT_EQ(dev.seek(6000), DeviceError::None);
  EXPECT_EQ(finished.size(), 1);
  EXPECT_EQ(dev.mode(), mode::kStopped);
  EXPECT_EQ(dev.positionFrames(), 6000);
  EXPECT_EQ(dev.seek(8001), DeviceError::OutOfRange);
  EXPECT_EQ(dev.seek(-1), DeviceError::OutOfRange);
  EXPECT_EQ(dev.positionFrames(), 6000);
  ASSERT_EQ(dev.seek(8000), DeviceError::None);  // the very end
  audio.clearPlayed();
  ASSERT_EQ(dev.play(), DeviceError::None);  // nothing left: ends at once
  EXPECT_EQ(runToEnd(finished), DeviceError::None);
  EXPECT_EQ(finished.size(), 2);
}

TEST_F(DeviceTest, DecodedFormatsPlayAsFloat) {
  // An IMA ADPCM file written by libsndfile from a known ramp.
  const QString file = path("adpcm.wav");
  SF_INFO info{};
  info.samplerate = 8000;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM;
  SNDFILE* f = sf_open(file.toLocal8Bit().constData(), SFM_WRITE, &info);
  ASSERT_NE(f, nullptr);
  std::vector<float> ramp(4000);
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = 0.5f * std::sin(static_cast<float>(i) * 0.05f);
  sf_writef_float(f, ramp.data(), static_cast<sf_count_t>(ramp.size()));
  sf_close(f);

  ASSERT_EQ(dev.open(file), DeviceError::None);
  EXPECT_TRUE(dev.isDecoded());
  EXPECT_NEAR(dev.lengthFrames(), 4000, 560);  // ADPCM blocks round the length up
  QSignalSpy finished(&dev, &WaveDevice::finished);
  ASSERT_EQ(dev.play(), DeviceError::None);
  EXPECT_EQ(runToEnd(finished), DeviceError::None);
  // What reached the card is what libsndfile decodes.
  f = sf_open(file.toLocal8Bit().constData(), SFM_READ, &info);
  std::vector<float> decoded(static_cast<size_t>(info.frames));
  sf_readf_float(f, decoded.data(), info.frames);
  sf_close(f);
  const QByteArray expected(reinterpret_cast<const char*>(decoded.data()),
                            static_cast<qsizetype>(decoded.size() * sizeof(float)));
  EXPECT_EQ(audio.played().left(expected.size()), expected);
  double err = 0;  // and it is the ramp, near enough for ADPCM
  const auto* played = reinterpret_cast<const float*>(audio.played().constData());
  for (size_t i = 100; i < ramp.size(); ++i) err = std::max(err, static_cast<double>(std::abs(played[i] - ramp[i])));
  EXPECT_LT(err, 0.2);
}

TEST_F(DeviceTest, DeleteWhilePausedEndsThePausedPlayFirst) {
  const QByteArray data = Pattern(8000 * 2);
  openWav("a.wav", Wav(kFmt, data));
  QSignalSpy finished(&dev, &WaveDevice::finished);
  ASSERT_EQ(dev.play(), DeviceError::None);
  audio.advanceFrames(4800);  // 600 ms
  ASSERT_EQ(dev.pause(), DeviceError::None);
  ASSERT_EQ(dev.deleteFrames(1600, 8000), DeviceError::None);
  EXPECT_EQ(finished.size(), 1);  // the paused play has ended, as a stop ends it
  EXPECT_EQ(dev.mode(), mode::kStopped);
  EXPECT_EQ(dev.lengthFrames(), 1600);
  EXPECT_EQ(dev.positionFrames(), 1600);
  audio.clearPlayed();
  ASSERT_EQ(dev.resume(), DeviceError::None);  // nothing left to go on with
  EXPECT_EQ(dev.mode(), mode::kStopped);
  audio.advanceFrames(800);
  EXPECT_TRUE(audio.played().isEmpty());
  // A play after it starts from the new content.
  ASSERT_EQ(dev.play(0), DeviceError::None);
  EXPECT_EQ(runToEnd(finished), DeviceError::None);
  EXPECT_EQ(audio.played().left(1600 * 2), data.left(1600 * 2));
  EXPECT_EQ(audio.played().mid(1600 * 2).count('\0'), audio.played().size() - 1600 * 2);
}

TEST(ContentReader, FailsForFramesPastTheContent) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("s.raw"));
  const QByteArray bytes = wavtest::Pattern(100 * 2);
  ASSERT_TRUE(wavtest::WriteFile(file, bytes + wavtest::Pattern(50 * 2, 9)));  // stale bytes after the content
  auto source = std::make_shared<SourceFile>();
  source->path = file;
  source->fd = OpenFile(file, O_RDONLY);
  Content content(2);
  content.append({source, 0, 100});
  struct Read {
    qint64 start, frames;
    bool ok;
  };
  for (const Read& r : {Read{0, 100, true}, Read{60, 40, true}, Read{100, 0, true}, Read{60, 41, false},
                        Read{100, 1, false}, Read{150, 10, false}}) {
    SCOPED_TRACE(std::to_string(r.start) + "+" + std::to_string(r.frames));
    QByteArray out(static_cast<qsizetype>(r.frames * 2), 'x');
    EXPECT_EQ(MakeContentReader(content, r.start)->read(out.data(), r.frames), r.ok);
    if (r.ok) {
      EXPECT_EQ(out, bytes.mid(static_cast<qsizetype>(r.start * 2), static_cast<qsizetype>(r.frames * 2)));
    }
  }
}
