// SPDX-License-Identifier: GPL-3.0-or-later
// Recording on the virtual sound card: exact ends, insertion, pause and resume, the take file,
// and every way a recording can fail.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <limits>

#include <QTest>

#include "WaveDeviceFixture.h"
#include "platform/PosixFile.h"
#include "wav/RiffReader.h"

using namespace wavtest;

namespace {
const QByteArray kFmt = Fmt(1, 2, 44100, 16);
constexpr int kFrame = 4;
const StreamFormat kStream{44100, 2, SampleType::S16};

QByteArray Captured(std::uint64_t first, std::uint64_t count) { return VirtualAudioBackend::CaptureBytes(kStream, first, count); }
// The samples of a file of two chunks, with or without the room a take keeps for a ds64 chunk.
QByteArray DataOf(const QByteArray& wav) { return wav.mid(wav.indexOf("data", 12) + 8); }
constexpr int kTakeHeader = 44 + 36;
}  // namespace

TEST_F(DeviceTest, RecordingStopsAtExactlyTheFrameOfTo) {
  openWav("new.wav", Wav(kFmt, {}));
  QSignalSpy finished(&dev, &WaveDevice::finished);
  ASSERT_EQ(dev.record(0, 44100), DeviceError::None);
  EXPECT_EQ(dev.mode(), mode::kRecording);
  ASSERT_EQ(takeFiles().size(), 1);
  EXPECT_EQ(runToEnd(finished, 70), DeviceError::None);  // steps that do not divide the length
  EXPECT_EQ(finished.size(), 1);
  EXPECT_EQ(dev.mode(), mode::kStopped);
  EXPECT_EQ(dev.lengthFrames(), 44100);
  EXPECT_EQ(dev.positionFrames(), 44100);
  ASSERT_EQ(dev.save(path("out.wav")), DeviceError::None);
  EXPECT_EQ(ReadFile(path("out.wav")), TakeWav(kFmt, Captured(0, 44100)));
}

// The same for frames between two milliseconds, at any rate.
TEST_F(DeviceTest, RecordingToAFrameStopsOnExactlyThatFrameAtAnyRate) {
  for (const int rate : {8000, 44100, 96000}) {
    SCOPED_TRACE(rate);
    const QByteArray fmt = Fmt(1, 1, rate, 16);
    openWav("new.wav", Wav(fmt, {}));
    QSignalSpy finished(&dev, &WaveDevice::finished);
    const qint64 to = rate / 5 + 3;
    ASSERT_EQ(dev.record(0, to), DeviceError::None);
    EXPECT_EQ(runToEnd(finished, 7), DeviceError::None);
    EXPECT_EQ(dev.lengthFrames(), to);
    EXPECT_EQ(dev.positionFrames(), to);
    ASSERT_EQ(dev.save(path("out.wav")), DeviceError::None);
    EXPECT_EQ(DataOf(ReadFile(path("out.wav"))), VirtualAudioBackend::CaptureBytes({rate, 1, SampleType::S16}, 0, to));
    dev.close();
  }
}

TEST_F(DeviceTest, RecordingInsertsAtThePosition) {
  const QByteArray original = Pattern(8000 * kFrame);  // 8000 frames
  openWav("song.wav", Wav(kFmt, original));
  ASSERT_EQ(dev.seek(4410), DeviceError::None);
  QSignalSpy finished(&dev, &WaveDevice::finished);
  ASSERT_EQ(dev.record(std::nullopt, 6615), DeviceError::None);  // 2205 frames
  EXPECT_EQ(runToEnd(finished), DeviceError::None);
  EXPECT_EQ(dev.positionFrames(), 6615);
  ASSERT_EQ(dev.save(), DeviceError::None);
  const QByteArray expected = original.left(4410 * kFrame) + Captured(0, 2205) + original.mid(4410 * kFrame);
  EXPECT_EQ(ReadFile(path("song.wav")), Wav(kFmt, expected));
  EXPECT_TRUE(takeFiles().isEmpty());  // the saved file holds the take now
}

TEST_F(DeviceTest, StopPauseAndResumeKeepEveryCapturedFrame) {
  openWav("new.wav", Wav(kFmt, {}));
  QSignalSpy finished(&dev, &WaveDevice::finished);
  ASSERT_EQ(dev.record(), DeviceError::None);
  audio.advanceFrames(1000);
  settle();
  ASSERT_EQ(dev.pause(), DeviceError::None);
  EXPECT_EQ(dev.mode(), mode::kPaused);
  EXPECT_EQ(dev.positionFrames(), 1000);
  audio.advanceFrames(500);  // nothing records while paused
  ASSERT_EQ(dev.resume(), DeviceError::None);
  EXPECT_EQ(dev.mode(), mode::kRecording);
  audio.advanceFrames(300);
  settle();
  ASSERT_EQ(dev.stop(), DeviceError::None);
  EXPECT_EQ(finished.size(), 1);  // one recording, one notice
  EXPECT_EQ(dev.mode(), mode::kStopped);
  ASSERT_EQ(dev.save(path("out.wav")), DeviceError::None);
  EXPECT_EQ(DataOf(ReadFile(path("out.wav"))), Captured(0, 1000) + Captured(0, 300));
}

TEST_F(DeviceTest, PausedRecordingWithToStillEndsAtTo) {
  openWav("new.wav", Wav(kFmt, {}));
  QSignalSpy finished(&dev, &WaveDevice::finished);
  ASSERT_EQ(dev.record(0, 4410), DeviceError::None);
  audio.advanceFrames(1000);
  settle();
  dev.pause();
  dev.resume();
  EXPECT_EQ(runToEnd(finished, 10), DeviceError::None);
  EXPECT_EQ(dev.lengthFrames(), 4410);
  ASSERT_EQ(dev.save(path("out.wav")), DeviceError::None);
  EXPECT_EQ(DataOf(ReadFile(path("out.wav"))).size(), 4410 * kFrame);
}

TEST_F(DeviceTest, TakeFileIsAValidWavWhileRecording) {
  openWav("new.wav", Wav(kFmt, {}));
  ASSERT_EQ(dev.record(), DeviceError::None);
  const QString take = dev.takeFilePath();
  EXPECT_TRUE(QFileInfo(take).fileName().startsWith(QStringLiteral("~MCI")));
  EXPECT_TRUE(take.endsWith(QStringLiteral(".TMP")));
  EXPECT_EQ(QFileInfo(take).absolutePath(), QFileInfo(tmp()).absoluteFilePath());
  audio.advanceFrames(22050);
  // The sizes on disk follow what was written at least once a second, while recording.
  QByteArray bytes;
  WavLayout layout;
  const bool caughtUp = QTest::qWaitFor([&] {
    bytes = ReadFile(take);
    Fd fd = OpenFile(take, O_RDONLY);
    layout = WavLayout();
    // Before the first rewrite the take's data size is 0, which a reader takes as running to the
    // end of the file: only an exact size shows that the sizes were rewritten.
    return ReadWavLayout(fd.get(), bytes.size(), layout) && layout.dataSizeExact && layout.frames() == 22050;
  }, 3000);
  ASSERT_TRUE(caughtUp);
  EXPECT_EQ(bytes.mid(static_cast<qsizetype>(layout.dataOffset)), Captured(0, 22050));
  dev.stop();
  dev.close();  // an unsaved take goes with the device
  EXPECT_FALSE(QFile::exists(take));
}

TEST_F(DeviceTest, RecordingRefusesBadRangesAndMissingSoundCards) {
  openWav("song.wav", Wav(kFmt, Pattern(4410 * kFrame)));
  EXPECT_EQ(dev.record(4411), DeviceError::OutOfRange);
  EXPECT_EQ(dev.record(-1), DeviceError::OutOfRange);
  EXPECT_EQ(dev.record(2205, 2205), DeviceError::OutOfRange);
  EXPECT_EQ(dev.record(2205, 882), DeviceError::OutOfRange);
  EXPECT_EQ(dev.record(2205, -1), DeviceError::OutOfRange);
  ASSERT_EQ(dev.record(0, std::numeric_limits<qint64>::max()), DeviceError::None);  // a `to` past any file: up to the size limit
  audio.advanceFrames(441);
  settle();
  EXPECT_EQ(dev.stop(), DeviceError::None);
  EXPECT_EQ(dev.lengthFrames(), 4410 + 441);
  ASSERT_EQ(dev.deleteFrames(0, 441), DeviceError::None);
  struct Fault {
    StreamError error;
    DeviceError code;
  };
  for (Fault f : {Fault{StreamError::NoDevice, DeviceError::NoSoundDevice},
                  Fault{StreamError::FormatRefused, DeviceError::WaveInputsUnsuitable},
                  Fault{StreamError::Failed, DeviceError::Hardware}}) {
    audio.captureFault = f.error;
    audio.playbackFault = f.error;
    EXPECT_EQ(dev.record(), f.code);
    EXPECT_EQ(dev.play(), f.code == DeviceError::WaveInputsUnsuitable ? DeviceError::WaveOutputsUnsuitable : f.code);
    EXPECT_EQ(dev.mode(), mode::kStopped);
    EXPECT_TRUE(takeFiles().isEmpty());
  }
  EXPECT_EQ(dev.lengthFrames(), 4410);
}

TEST_F(DeviceTest, DiskFullStopsTheRecordingAndKeepsWhatWasWritten) {
  openWav("new.wav", Wav(kFmt, {}));
  QSignalSpy finished(&dev, &WaveDevice::finished);
  ASSERT_EQ(dev.record(), DeviceError::None);
  // No file of this process may grow past 256 KiB from now on: the take's writes fail.
  struct rlimit old {};
  getrlimit(RLIMIT_FSIZE, &old);
  auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = 256 * 1024;
  setrlimit(RLIMIT_FSIZE, &small);
  const std::optional<DeviceError> result = runToEnd(finished, 50, 40);
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(result, DeviceError::DiskFull);
  EXPECT_EQ(dev.mode(), mode::kStopped);
  const qint64 kept = dev.lengthFrames();
  EXPECT_GT(kept, 30000);
  ASSERT_EQ(dev.save(path("out.wav")), DeviceError::None);
  const QByteArray data = DataOf(ReadFile(path("out.wav")));
  EXPECT_LE(data.size(), 256 * 1024);
  // A write cut short at the limit keeps its whole frames: the take is full to within one frame
  // (and its header).
  EXPECT_GE(data.size(), 256 * 1024 - 128 - kFrame);
  EXPECT_EQ(data, Captured(0, static_cast<std::uint64_t>(data.size() / kFrame)));
}

TEST_F(DeviceTest, RecordingStopsAtTheRiffLimitOnTheLastWholeFrame) {
  // A sparse file whose data chunk leaves room for 1001 more frames under the 4 GiB RIFF size.
  const qint64 data = 0xFFFFFFFFLL - 36 - 1000 * kFrame - 2 - 1 - 4;
  const QByteArray header = Wav(kFmt, {}).left(40) + Le32(static_cast<quint32>(data));
  ASSERT_TRUE(WriteFile(path("big.wav"), header));
  ASSERT_EQ(::truncate(path("big.wav").toLocal8Bit().constData(), 44 + data), 0);
  ASSERT_EQ(dev.open(path("big.wav")), DeviceError::None);
  ASSERT_EQ(dev.seek(dev.lengthFrames()), DeviceError::None);
  QSignalSpy finished(&dev, &WaveDevice::finished);
  ASSERT_EQ(dev.record(), DeviceError::None);
  EXPECT_EQ(runToEnd(finished), DeviceError::RiffLimit);
  ASSERT_EQ(dev.takeFilePath().isEmpty(), false);
  EXPECT_EQ(QFileInfo(dev.takeFilePath()).size(), kTakeHeader + 1001 * kFrame);
  EXPECT_EQ(dev.record(), DeviceError::RiffLimit);  // nothing more fits
}

TEST_F(DeviceTest, TakeDeletedByNameWhileRecordingIsStillSaved) {
  // A cleaner of the temporary folder removes the take's name mid-recording: the device still
  // holds the file, and both ways of saving (the take alone, the take inside a file) keep it.
  const QByteArray original = Pattern(8820 * kFrame);  // 200 ms
  struct Case {
    const char* name;
    QByteArray data;  // of the opened file
    qint64 at;        // the frame where the take goes
    QByteArray expected;
  };
  const QByteArray take = Captured(0, 5000);
  const std::vector<Case> cases = {
      {"the take alone", {}, 0, take},
      {"inside a file", original, 4410, original.left(4410 * kFrame) + take + original.mid(4410 * kFrame)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openWav("in.wav", Wav(kFmt, c.data));
    ASSERT_EQ(dev.record(c.at), DeviceError::None);
    audio.advanceFrames(3000);
    ASSERT_TRUE(QFile::remove(dev.takeFilePath()));
    audio.advanceFrames(2000);
    ASSERT_EQ(dev.stop(), DeviceError::None);  // writes out everything captured
    ASSERT_EQ(dev.save(path("out.wav")), DeviceError::None);
    EXPECT_EQ(ReadFile(path("out.wav")), Wav(kFmt, c.expected));
    dev.close();
  }
}

TEST_F(DeviceTest, CaptureRingHoldsTenSecondsWhileTheDiskThreadIsHeldUp) {
  // One callback delivering ten seconds at once is what a disk thread held up for ten seconds
  // leaves in the ring: none of it may be lost, whatever the format.
  struct Case {
    int rate, channels, bits;
    SampleType sample;
  };
  for (const Case& c : {Case{8000, 1, 8, SampleType::U8}, Case{44100, 2, 16, SampleType::S16},
                        Case{96000, 2, 24, SampleType::S24}, Case{192000, 2, 32, SampleType::S32}}) {
    SCOPED_TRACE(c.rate);
    const QByteArray fmt = Fmt(1, c.channels, c.rate, c.bits);
    openWav("new.wav", Wav(fmt, {}));
    ASSERT_EQ(dev.record(), DeviceError::None);
    audio.blockFrames = 10 * c.rate;
    audio.advanceFrames(10 * c.rate);
    ASSERT_EQ(dev.stop(), DeviceError::None);
    EXPECT_EQ(dev.lostFrames(), 0u);
    ASSERT_EQ(dev.save(path("out.wav")), DeviceError::None);
    const StreamFormat format{c.rate, c.channels, c.sample};
    EXPECT_TRUE(ReadFile(path("out.wav")) ==
                TakeWav(fmt, VirtualAudioBackend::CaptureBytes(format, 0, static_cast<std::uint64_t>(10 * c.rate))));
    dev.close();
  }
}
