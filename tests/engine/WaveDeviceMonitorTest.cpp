// SPDX-License-Identifier: GPL-3.0-or-later
// The input of a new recording opened before it starts: its level, the pre-roll a take begins
// with, and the level trigger that starts, pauses and resumes a recording on sound; and what a
// kill at each of those moments leaves.
#include <fcntl.h>

#include <QElapsedTimer>
#include <QProcess>

#include "RecordingChild.h"
#include "WaveDeviceFixture.h"
#include "support/TestSupport.h"
#include "helpers/TriggerTestSignal.h"
#include "platform/PosixFile.h"
#include "wav/RiffReader.h"

using namespace wavtest;

namespace {
constexpr int kRate = 8000;
const QByteArray kFmt = Fmt(1, 1, kRate, 16);
const StreamFormat kStream{kRate, 1, SampleType::S16};

QByteArray DataOf(const QByteArray& wav) { return wav.mid(wav.indexOf("data", 12) + 8); }

// The bytes of frames [first, first + count) of a signal of 16-bit mono frames.
QByteArray SignalBytes(std::uint64_t first, std::uint64_t count, const std::function<std::int16_t(std::uint64_t)>& f) {
  QByteArray out;
  for (std::uint64_t n = first; n < first + count; ++n) {
    const std::int16_t v = f(n);
    out.append(static_cast<char>(v & 0xFF)).append(static_cast<char>((v >> 8) & 0xFF));
  }
  return out;
}
QByteArray TriggerBytes(std::uint64_t first, std::uint64_t count) {
  return SignalBytes(first, count, [](std::uint64_t n) { return TriggerTestSignal(n, kRate); });
}

// A killed child's take as a file of sound would read it: its frames.
QByteArray TakeData(const QString& take, qint64* frames) {
  const QByteArray bytes = ReadFile(take);
  Fd fd = OpenFile(take, O_RDONLY);
  WavLayout layout;
  if (!ReadWavLayout(fd.get(), bytes.size(), layout)) return {};
  *frames = layout.frames();
  return bytes.mid(static_cast<qsizetype>(layout.dataOffset), static_cast<qsizetype>(layout.frames() * 4));
}
}  // namespace

TEST_F(DeviceTest, MonitorTellsTheInputLevelBeforeARecordingAndLetsGoOfIt) {
  openWav("new.wav", Wav(kFmt, {}));
  EXPECT_TRUE(dev.takePeaks().empty());  // nothing open: nothing heard
  audio.captureSignal = [](std::uint64_t, int) { return std::int16_t{16384}; };  // half of full scale
  ASSERT_EQ(dev.startMonitor({}), DeviceError::None);
  EXPECT_TRUE(dev.monitoring());
  EXPECT_EQ(dev.monitorDevice(), QString());  // the default device
  EXPECT_EQ(audio.openedDevice(StreamDirection::Capture), audio.captureDevices.front().name);
  audio.advance(100);
  const std::vector<float> peaks = dev.takePeaks();
  ASSERT_EQ(peaks.size(), 1u);
  EXPECT_FLOAT_EQ(peaks[0], 0.5f);
  EXPECT_EQ(dev.mode(), mode::kStopped);  // no run: play, seek and cut go on as stopped
  EXPECT_TRUE(takeFiles().isEmpty());

  // Each of these lets go of the input.
  const std::function<void()> releases[] = {
      [&] { dev.stopMonitor(); },
      [&] { dev.close(); },
      [&] { openWav("other.wav", Wav(kFmt, Pattern(400))); },
      [&] { audio.loseStreams(); WaitUntil([&] { QCoreApplication::processEvents(); return !dev.monitoring(); }, 20000); },
  };
  for (const auto& release : releases) {
    openWav("new.wav", Wav(kFmt, {}));
    ASSERT_EQ(dev.startMonitor({}), DeviceError::None);
    ASSERT_EQ(audio.openStreams(), 1);
    release();
    EXPECT_FALSE(dev.monitoring());
    EXPECT_EQ(audio.openStreams(), 0);
  }
  EXPECT_EQ(dev.monitorError(), DeviceError::Hardware);  // the lost card, for the meter to tell

  openWav("new.wav", Wav(kFmt, {}));
  audio.captureFault = StreamError::NoDevice;
  EXPECT_NE(dev.startMonitor({}), DeviceError::None);
  EXPECT_FALSE(dev.monitoring());
  EXPECT_NE(dev.monitorError(), DeviceError::None);
  EXPECT_EQ(dev.mode(), mode::kStopped);
}

// The take begins with up to the pre-roll's frames heard before record(), continuous with what
// follows; with less heard, with all of it.
TEST_F(DeviceTest, PreRecordBeginsTheTakeWithTheFramesHeardBeforeIt) {
  struct Case {
    qint64 heard;
    qint64 preRoll;
  } cases[] = {{7 * kRate + 123, 5 * kRate}, {2 * kRate, 5 * kRate}, {kRate, 0}, {11 * kRate, 5 * kRate}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heard);
    openWav("new.wav", Wav(kFmt, {}));
    const RecordStart start = RecordStart::withPreRoll(c.preRoll);
    ASSERT_EQ(dev.startMonitor(start), DeviceError::None);
    // In blocks the disk thread drains between, and once (the last case) more than its ring holds
    // undrained is kept only as far as the pre-roll reaches.
    for (qint64 done = 0; done < c.heard; done += kRate) {
      audio.advanceFrames(std::min<qint64>(kRate, c.heard - done));
      if (c.heard < 10 * kRate) settle();
    }
    ASSERT_EQ(dev.record({}, {}, {}, start), DeviceError::None);
    const qint64 kept = std::min(c.heard, c.preRoll);
    EXPECT_EQ(dev.positionFrames(), kept);
    audio.advanceFrames(1000);
    ASSERT_EQ(dev.stop(), DeviceError::None);
    EXPECT_EQ(dev.lengthFrames(), kept + 1000);
    ASSERT_EQ(dev.save(path("out.wav")), DeviceError::None);
    EXPECT_EQ(DataOf(ReadFile(path("out.wav"))),
              VirtualAudioBackend::CaptureBytes(kStream, static_cast<std::uint64_t>(c.heard - kept),
                                                static_cast<std::uint64_t>(kept + 1000)));
    EXPECT_FALSE(dev.monitoring());  // the saved file is no new recording
    dev.close();
  }
}

// Stop keeps the input open for the next stretch; a pause and its resume take nothing heard
// during the pause.
TEST_F(DeviceTest, MonitorGoesOnAfterAStopAndAResumeTakesNoPreRoll) {
  openWav("new.wav", Wav(kFmt, {}));
  const RecordStart start = RecordStart::withPreRoll(kRate);
  ASSERT_EQ(dev.startMonitor(start), DeviceError::None);
  audio.advanceFrames(2 * kRate);
  ASSERT_EQ(dev.record({}, {}, {}, start), DeviceError::None);
  audio.advanceFrames(500);
  ASSERT_EQ(dev.pause(), DeviceError::None);
  EXPECT_TRUE(dev.monitoring());
  audio.advanceFrames(3000);
  ASSERT_EQ(dev.resume(), DeviceError::None);
  audio.advanceFrames(200);
  ASSERT_EQ(dev.stop(), DeviceError::None);
  EXPECT_TRUE(dev.monitoring());
  EXPECT_EQ(audio.openStreams(), 1);
  ASSERT_EQ(dev.save(path("out.wav")), DeviceError::None);
  // The first stretch: the pre-roll and the 500 frames after it; the resumed one begins on a new
  // input at its first frame.
  EXPECT_EQ(DataOf(ReadFile(path("out.wav"))),
            VirtualAudioBackend::CaptureBytes(kStream, kRate, kRate + 500) + VirtualAudioBackend::CaptureBytes(kStream, 3000, 200));
}

// A trigger starts the take at a tone after silence (with the pre-roll before its onset), pauses
// it after the silence stretch, and resumes at the next tone with the pre-roll again.
TEST_F(DeviceTest, LevelTriggerStartsPausesAndResumesOnSoundKeepingThePreRoll) {
  openWav("new.wav", Wav(kFmt, {}));
  audio.captureSignal = [](std::uint64_t frame, int) { return TriggerTestSignal(frame, kRate); };
  const RecordStart start = TriggerTestStart(kRate);
  ASSERT_EQ(dev.startMonitor(start), DeviceError::None);
  audio.advanceFrames(kRate / 2);
  QSignalSpy finished(&dev, &WaveDevice::finished);
  ASSERT_EQ(dev.record({}, {}, {}, start), DeviceError::None);
  EXPECT_EQ(dev.mode(), mode::kRecording);
  EXPECT_TRUE(dev.waitingForSound());
  audio.advanceFrames(kRate / 2 + kRate / 10 - 1);  // up to the last frame before the trigger
  settle();
  EXPECT_TRUE(dev.waitingForSound());
  EXPECT_EQ(dev.positionFrames(), 0);
  audio.advanceFrames(1);
  ASSERT_TRUE(WaitUntil([&] { return !dev.waitingForSound(); }, 20000));
  EXPECT_EQ(dev.positionFrames(), kRate / 4 + kRate / 10);  // the pre-roll and the trigger's sound
  audio.advanceFrames(kRate * 3 / 2);  // to 2.6 s: the tone's end, then the silence that pauses
  ASSERT_TRUE(WaitUntil([&] { return dev.waitingForSound(); }, 20000));
  const qint64 firstStretch = kRate * 5 / 2 - kRate * 3 / 4;
  EXPECT_EQ(dev.positionFrames(), firstStretch);
  audio.advanceFrames(kRate * 3 / 2);  // to 4.1 s: the second tone
  ASSERT_TRUE(WaitUntil([&] { return !dev.waitingForSound(); }, 20000));
  ASSERT_EQ(dev.stop(), DeviceError::None);
  EXPECT_EQ(finished.size(), 1);
  ASSERT_EQ(dev.save(path("out.wav")), DeviceError::None);
  EXPECT_EQ(DataOf(ReadFile(path("out.wav"))),
            TriggerBytes(kRate * 3 / 4, firstStretch) + TriggerBytes(kRate * 13 / 4, kRate * 41 / 10 - kRate * 13 / 4));
}

// A trigger's recording stops at its `to` frame like any other; one stopped before any sound
// keeps nothing and leaves no take.
TEST_F(DeviceTest, TriggeredRecordingEndsAtItsToAndAStopWhileArmedKeepsNothing) {
  openWav("new.wav", Wav(kFmt, {}));
  audio.captureSignal = [](std::uint64_t frame, int) { return TriggerTestSignal(frame, kRate); };
  const RecordStart start = TriggerTestStart(kRate);
  QSignalSpy finished(&dev, &WaveDevice::finished);
  ASSERT_EQ(dev.record(0, 1000, {}, start), DeviceError::None);  // no monitor: its own input
  audio.advanceFrames(2 * kRate);
  ASSERT_TRUE(WaitUntil([&] { return finished.size() == 1; }, 20000));
  EXPECT_EQ(finished.last().at(0).value<DeviceError>(), DeviceError::None);
  EXPECT_EQ(dev.lengthFrames(), 1000);

  openWav("new.wav", Wav(kFmt, {}));
  ASSERT_EQ(dev.record({}, {}, {}, start), DeviceError::None);
  audio.advanceFrames(kRate / 2);
  ASSERT_EQ(dev.stop(), DeviceError::None);
  EXPECT_EQ(dev.lengthFrames(), 0);
  EXPECT_TRUE(takeFiles().isEmpty());
}

// A kill right after Record leaves the pre-roll in the take; one while armed a readable take that
// holds nothing; one during a trigger's silence pause the stretch recorded before it.
TEST_F(DeviceTest, KilledDuringPreRecordWhileArmedOrInATriggerPauseLeavesWhatWasRecorded) {
  // The child records new.wav as mode says, its takes in the test's temporary folder.
  const auto startChild = [this](QProcess& child, const QString& mode) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMP"), tmp());
    child.setProcessEnvironment(env);
    child.start(Child(), {mode, path("new.wav")});
  };
  const QByteArray fmt44 = Fmt(1, 2, 44100, 16);
  ASSERT_TRUE(WriteFile(path("new.wav"), Wav(fmt44, {})));
  {
    QProcess child;
    startChild(child, QStringLiteral("pre-record"));
    ASSERT_TRUE(child.waitForStarted());
    const QString take = WaitForLine(child, QStringLiteral("take "));
    const qint64 preRollBytes = 2 * 44100 * 4;
    ASSERT_TRUE(WaitUntil([&] { return QFileInfo(take).size() >= preRollBytes; }, 20000));
    Kill(child);
    qint64 frames = 0;
    const QByteArray data = TakeData(take, &frames);
    EXPECT_GE(frames, 2 * 44100);
    EXPECT_EQ(data, VirtualAudioBackend::CaptureBytes({44100, 2, SampleType::S16}, 44100, static_cast<std::uint64_t>(frames)));
    QFile::remove(take);
  }
  ASSERT_TRUE(WriteFile(path("new.wav"), Wav(kFmt, {})));
  {
    QProcess child;
    startChild(child, QStringLiteral("triggered"));
    ASSERT_TRUE(child.waitForStarted());
    const QString take = WaitForLine(child, QStringLiteral("take "));
    ASSERT_EQ(WaitForLine(child, QStringLiteral("waiting 1")), QString());  // armed, before the tone
    Kill(child);
    qint64 frames = -1;
    TakeData(take, &frames);
    EXPECT_EQ(frames, 0);
    QFile::remove(take);
    QFile::remove(take + QStringLiteral(".vosket"));
  }
  {
    QProcess child;
    startChild(child, QStringLiteral("triggered"));
    ASSERT_TRUE(child.waitForStarted());
    const QString take = WaitForLine(child, QStringLiteral("take "));
    ASSERT_EQ(WaitForLine(child, QStringLiteral("waiting 0")), QString());  // the first tone
    ASSERT_EQ(WaitForLine(child, QStringLiteral("waiting 1")), QString());  // its silence pause
    Kill(child);
    qint64 frames = 0;
    const QByteArray data = TakeData(take, &frames);
    const qint64 stretch = kRate * 5 / 2 - kRate * 3 / 4;
    EXPECT_EQ(frames, stretch);
    EXPECT_EQ(data.left(static_cast<qsizetype>(stretch * 2)), TriggerBytes(kRate * 3 / 4, stretch));
    QFile::remove(take);
  }
}
