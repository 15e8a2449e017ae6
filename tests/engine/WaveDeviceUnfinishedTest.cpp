// SPDX-License-Identifier: GPL-3.0-or-later
// Files that their writers never finished: a libsndfile writer killed in the middle (as parecord
// is), with the sizes it wrote before any sound, and the same sound with the sizes a killed SoX or
// a streaming writer leaves. The device plays all of their sound, records into them and cuts them
// without losing any of it, and what it saves has exact sizes.
#include <fcntl.h>

#include <QProcess>

#include "WaveDeviceFixture.h"
#include "platform/PosixFile.h"
#include "wav/RiffReader.h"

using namespace wavtest;

namespace {
constexpr int kFrame = 4;  // 44100 Hz, 16-bit stereo
constexpr qint64 kFrames = 22050;  // half a second
const StreamFormat kStream{44100, 2, SampleType::S16};

QByteArray Captured(std::uint64_t count) { return VirtualAudioBackend::CaptureBytes(kStream, 0, count); }

// Runs the killed libsndfile writer into path; the bytes it left, empty when it did not die by
// its own SIGKILL.
QByteArray KilledWriterFile(const QString& path, bool bext) {
  QProcess writer;
  QStringList args{path, QString::number(kFrames)};
  if (bext) args << QStringLiteral("bext");
  writer.start(QCoreApplication::applicationDirPath() + QStringLiteral("/killed_wav_writer"), args);
  if (!writer.waitForFinished(30000) || writer.exitStatus() != QProcess::CrashExit) return {};
  return ReadFile(path);
}

void Patch32(QByteArray& bytes, qsizetype at, quint32 value) { bytes.replace(at, 4, Le32(value)); }

struct Unfinished {
  const char* what;
  QByteArray bytes;
  QByteArray sound;  // the whole frames after the data chunk's head
};

// The unfinished files, each with the sound in it.
std::vector<Unfinished> UnfinishedFiles(const QString& folder) {
  const QByteArray killed = KilledWriterFile(folder + QStringLiteral("/killed.wav"), false);
  const QByteArray withBext = KilledWriterFile(folder + QStringLiteral("/bext.wav"), true);
  EXPECT_EQ(killed.size(), 44 + kFrames * kFrame);
  EXPECT_TRUE(withBext.contains("bext"));
  const qsizetype dataSize = killed.indexOf("data") + 4;
  QByteArray sox = killed, streamed = killed;
  Patch32(sox, 4, 0x7FFFF024);
  Patch32(sox, dataSize, 0x7FFFF000);
  Patch32(streamed, 4, 0xFFFFFFFF);
  Patch32(streamed, dataSize, 0xFFFFFFFF);
  const auto soundOf = [](const QByteArray& file) { return file.mid(file.indexOf("data") + 8, kFrames * kFrame); };
  return {
      {"killed libsndfile writer", killed, soundOf(killed)},
      {"killed libsndfile writer with LIST and bext first", withBext, soundOf(withBext)},
      {"sizes past the end, as a killed SoX leaves them, and half a frame more", sox + "xy", soundOf(sox)},
      {"sizes 0xFFFFFFFF of a streaming writer", streamed, soundOf(streamed)},
  };
}

// The samples of a saved file, which must have exact sizes.
QByteArray SavedSound(const QString& path) {
  Fd fd = OpenFile(path, O_RDONLY);
  WavLayout layout;
  if (!ReadWavLayout(fd.get(), FileSize(fd.get()), layout) || !layout.dataSizeExact) return "<no exact sizes>";
  return ReadFile(path).mid(static_cast<qsizetype>(layout.dataOffset), static_cast<qsizetype>(layout.dataBytes));
}
}  // namespace

TEST_F(DeviceTest, UnfinishedFilesArePlayedRecordedIntoAndCutWithAllTheirSound) {
  for (const Unfinished& u : UnfinishedFiles(dir.path())) {
    SCOPED_TRACE(u.what);
    ASSERT_EQ(u.sound.size(), kFrames * kFrame);
    QSignalSpy finished(&dev, &WaveDevice::finished);

    openWav("u.wav", u.bytes);
    EXPECT_EQ(dev.lengthFrames(), kFrames);
    EXPECT_TRUE(dev.canRecord());
    audio.clearPlayed();
    ASSERT_EQ(dev.play(), DeviceError::None);
    EXPECT_EQ(runToEnd(finished), DeviceError::None);
    EXPECT_EQ(audio.played().left(u.sound.size()), u.sound);

    // 50 ms recorded at the start go before the sound that is there.
    ASSERT_EQ(dev.record(0, 2205), DeviceError::None);
    EXPECT_EQ(runToEnd(finished), DeviceError::None);
    ASSERT_EQ(dev.save(), DeviceError::None);
    EXPECT_EQ(SavedSound(path("u.wav")), Captured(2205) + u.sound);
    dev.close();

    // A cut of the last 100 ms in place, and one of the first 100 ms.
    openWav("u.wav", u.bytes);
    ASSERT_EQ(dev.deleteFrames(17640, kFrames), DeviceError::None);
    ASSERT_EQ(dev.save(), DeviceError::None);
    EXPECT_EQ(SavedSound(path("u.wav")), u.sound.left(17640 * kFrame));
    dev.close();
    openWav("u.wav", u.bytes);
    ASSERT_EQ(dev.deleteFrames(0, 4410), DeviceError::None);
    ASSERT_EQ(dev.save(), DeviceError::None);
    EXPECT_EQ(SavedSound(path("u.wav")), u.sound.mid(4410 * kFrame));
    dev.close();
  }
}
