// SPDX-License-Identifier: GPL-3.0-or-later
// Files past 4 GiB, as sparse files that hold only a few known blocks: a take that grows past the
// RIFF limit turns into RF64; a 5 GiB RF64 file is read, played, sought and cut, each result in
// the form its size needs. libsndfile must read every file the way the device does.
#include <fcntl.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include "WaveDeviceFixture.h"
#include "engine/TakeFile.h"
#include "platform/PosixFile.h"
#include "wav/RiffReader.h"
#include "wav/WavWriter.h"

using namespace wavtest;

namespace {
constexpr qint64 kGiB = qint64{1} << 30;
constexpr qint64 kMiB = qint64{1} << 20;
constexpr qint64 kBytesPerFrame = 2;  // 8000 Hz, 16-bit mono
const QByteArray kFmt = Fmt(1, 1, 8000, 16);

QByteArray ReadAt(const QString& path, qint64 at, qint64 n) {
  Fd fd = OpenFile(path, O_RDONLY);
  QByteArray b(static_cast<qsizetype>(n), 0);
  return fd.valid() && PreadAll(fd.get(), b.data(), static_cast<size_t>(n), static_cast<off_t>(at)) ? b : QByteArray();
}

bool WriteAt(const QString& path, qint64 at, const QByteArray& bytes) {
  Fd fd = OpenFile(path, O_WRONLY);
  return fd.valid() && PwriteAll(fd.get(), bytes.constData(), static_cast<size_t>(bytes.size()), static_cast<off_t>(at));
}

// The frame count libsndfile reads, or -1 when it does not open the file.
qint64 SndfileFrames(const QString& path) {
  SF_INFO info{};
  SNDFILE* f = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
  if (!f) return -1;
  sf_close(f);
  return info.frames;
}

WavLayout LayoutOf(const QString& path) {
  Fd fd = OpenFile(path, O_RDONLY);
  WavLayout layout;
  EXPECT_TRUE(ReadWavLayout(fd.get(), FileSize(fd.get()), layout)) << path.toStdString();
  return layout;
}

QByteArray Le64(qint64 v) { return Le32(static_cast<quint32>(v)) + Le32(static_cast<quint32>(quint64(v) >> 32)); }

ino_t Inode(const QString& p) {
  struct stat st {};
  ::stat(p.toLocal8Bit().constData(), &st);
  return st.st_ino;
}

// Blocks of known bytes in a sparse data chunk: 4 KiB on either side of every 256 MiB boundary.
struct Marker {
  qint64 at;  // in the data
  QByteArray bytes;
};
std::vector<Marker> Markers(qint64 dataBytes) {
  std::vector<Marker> m;
  for (qint64 at = 0; at <= dataBytes; at += 256 * kMiB) {
    const int n = static_cast<int>(at / (256 * kMiB));
    if (at > 0) m.push_back({at - 4096, Pattern(4096, 2 * n - 1)});
    if (at < dataBytes) m.push_back({at, Pattern(4096, 2 * n)});
  }
  return m;
}

// An RF64 file of dataBytes of sparse samples with the markers written in.
QByteArray Rf64Header(qint64 dataBytes) {
  const qint64 riff = 4 + 36 + 8 + kFmt.size() + 8 + dataBytes;
  return "RF64" + Le32(0xFFFFFFFF) + "WAVE" + Chunk("ds64", Le64(riff) + Le64(dataBytes) + Le64(dataBytes / 2) + Le32(0)) +
         Chunk("fmt ", kFmt) + "data" + Le32(0xFFFFFFFF);
}
bool WriteSparseRf64(const QString& path, qint64 dataBytes) {
  const QByteArray header = Rf64Header(dataBytes);
  if (!WriteFile(path, header) || ::truncate(path.toLocal8Bit().constData(), header.size() + dataBytes) != 0) return false;
  for (const Marker& m : Markers(dataBytes))
    if (!WriteAt(path, header.size() + m.at, m.bytes)) return false;
  return true;
}
}  // namespace

TEST_F(DeviceTest, TakePastFourGiBTurnsIntoRf64InPlace) {
  // A take whose data starts as a hole just short of the RIFF limit, then grows past it.
  const QByteArray fmt = Fmt(1, 2, 44100, 16);
  const qint64 header = 44 + 36;
  const qint64 riffRoom = kRiffMax - (header - 8);  // data bytes a plain RIFF take can describe
  const QByteArray tail = Pattern(4000 * 4, 5);
  struct Case {
    const char* what;
    qint64 start;
    bool rf64;
  };
  for (const Case& c : {Case{"still within the RIFF limit", (riffRoom - tail.size()) / 4 * 4, false},
                        Case{"past it by a few frames", (riffRoom - tail.size()) / 4 * 4 + 64, true},
                        Case{"far past it", 5 * kGiB, true}}) {
    SCOPED_TRACE(c.what);
    DeviceError error = DeviceError::Internal;
    auto take = TakeFile::Create(tmp(), fmt, error, c.start);
    ASSERT_TRUE(take);
    ASSERT_TRUE(take->append(tail.constData(), static_cast<size_t>(tail.size())));
    ASSERT_TRUE(take->writeSizes());
    const qint64 data = c.start + tail.size();
    EXPECT_EQ(ReadAt(take->path(), 0, 4), c.rf64 ? "RF64" : "RIFF");
    EXPECT_EQ(ReadAt(take->path(), 12, 4), c.rf64 ? "ds64" : "JUNK");
    EXPECT_EQ(SndfileFrames(take->path()), data / 4);

    const WavLayout layout = LayoutOf(take->path());
    EXPECT_EQ(layout.rf64, c.rf64);
    EXPECT_EQ(layout.dataOffset, header);
    EXPECT_EQ(layout.frames(), data / 4);
    EXPECT_TRUE(layout.dataSizeExact);
    EXPECT_EQ(ReadAt(take->path(), header + c.start, tail.size()), tail);
    WavHeaderInfo info;
    ASSERT_EQ(ReadWavFileHeader(take->path(), info), WavHeaderError::None);
    EXPECT_EQ(info.dataSize, static_cast<quint64>(data));
    EXPECT_EQ(info.rf64, c.rf64);
    EXPECT_EQ(info.header.nSamplesPerSec, 44100);
    QFile::remove(take->path());
  }
}

TEST_F(DeviceTest, FiveGiBRf64FileOpensPlaysAndSeeksPastFourGiB) {
  const qint64 data = 5 * kGiB;
  ASSERT_TRUE(WriteSparseRf64(path("big.wav"), data));
  EXPECT_EQ(SndfileFrames(path("big.wav")), data / 2);
  WavHeaderInfo info;
  ASSERT_EQ(ReadWavFileHeader(path("big.wav"), info), WavHeaderError::None);
  EXPECT_EQ(info.dataSize, static_cast<quint64>(data));
  EXPECT_TRUE(info.rf64);

  ASSERT_EQ(dev.open(path("big.wav")), DeviceError::None);
  EXPECT_TRUE(dev.canRecord());
  EXPECT_EQ(dev.lengthFrames(), data / kBytesPerFrame);
  // The block at 4.75 GiB: 256 ms from a seek there.
  const qint64 at = 4 * kGiB + 768 * kMiB;
  ASSERT_EQ(dev.seek(at / kBytesPerFrame), DeviceError::None);
  QSignalSpy finished(&dev, &WaveDevice::finished);
  ASSERT_EQ(dev.play(std::nullopt, (at + 4096) / kBytesPerFrame), DeviceError::None);
  ASSERT_EQ(runToEnd(finished, 20), DeviceError::None);
  EXPECT_EQ(audio.played().left(4096), Pattern(4096, 2 * 19));  // what follows in the last block is silence
  EXPECT_EQ(dev.positionFrames(), (at + 4096) / kBytesPerFrame);
}

TEST_F(DeviceTest, CutsOfAFiveGiBRf64FileTakeTheFormTheirSizeNeeds) {
  const qint64 data = 5 * kGiB;
  struct Cut {
    const char* what;
    std::vector<std::pair<qint64, qint64>> deleted;  // byte ranges of the data, deleted in turn
    qint64 keptFrom, keptTo;                          // what is left, in the original's bytes
    bool inPlace, rf64;
  };
  const qint64 end = data;
  const std::vector<Cut> cuts = {
      {"tail cut, 4.5 GiB left", {{4 * kGiB + 512 * kMiB, end}}, 0, 4 * kGiB + 512 * kMiB, true, true},
      {"tail cut, 3 GiB left", {{3 * kGiB, end}}, 0, 3 * kGiB, true, false},
      {"head cut, 4.5 GiB left", {{0, 512 * kMiB}}, 512 * kMiB, end, false, true},
      {"head cut, 3 GiB left", {{0, 2 * kGiB}}, 2 * kGiB, end, false, false},
      {"both ends, 4.5 GiB left", {{4 * kGiB + 768 * kMiB, end}, {0, 256 * kMiB}}, 256 * kMiB, 4 * kGiB + 768 * kMiB,
       false, true},
      {"both ends, 3.5 GiB left", {{4 * kGiB, end}, {0, 512 * kMiB}}, 512 * kMiB, 4 * kGiB, false, false},
  };
  for (const Cut& c : cuts) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(WriteSparseRf64(path("big.wav"), data));
    const ino_t before = Inode(path("big.wav"));
    ASSERT_EQ(dev.open(path("big.wav")), DeviceError::None);
    for (const auto& [from, to] : c.deleted) ASSERT_EQ(dev.deleteFrames(from / kBytesPerFrame, to / kBytesPerFrame), DeviceError::None);
    ASSERT_EQ(dev.save(), DeviceError::None);
    dev.close();

    const qint64 kept = c.keptTo - c.keptFrom;
    EXPECT_EQ(Inode(path("big.wav")) == before, c.inPlace);
    EXPECT_EQ(ReadAt(path("big.wav"), 0, 4), c.rf64 ? "RF64" : "RIFF");
    EXPECT_EQ(SndfileFrames(path("big.wav")), kept / 2);
    const WavLayout layout = LayoutOf(path("big.wav"));
    EXPECT_EQ(layout.rf64, c.rf64);
    EXPECT_EQ(layout.dataBytes, kept);
    EXPECT_EQ(QFileInfo(path("big.wav")).size(), layout.dataOffset + kept);
    for (const Marker& m : Markers(data)) {
      if (m.at >= c.keptFrom && m.at < c.keptTo) {
        EXPECT_EQ(ReadAt(path("big.wav"), layout.dataOffset + m.at - c.keptFrom, 4096), m.bytes) << m.at;
      }
    }
    ASSERT_TRUE(QFile::remove(path("big.wav")));
  }
}

TEST_F(DeviceTest, Ds64SizesThatDoNotFitTheFileAreRefused) {
  // A small RF64 file whose ds64 chunk claims more than the file holds.
  const QByteArray samples = Pattern(1600);
  const qint64 riff = 4 + 36 + 8 + kFmt.size() + 8 + samples.size();
  struct Case {
    const char* what;
    qint64 riffSize, dataSize;
    bool opens;
  };
  for (const Case& c : {Case{"sizes as written", riff, samples.size(), true},
                        Case{"RIFF size past the file", riff + 2, samples.size(), false},
                        Case{"data size past the file", riff, samples.size() + 2, false},
                        Case{"data size past the RIFF size", 64, 100, false},
                        Case{"RIFF size near 2^64", -2, samples.size(), false}}) {
    SCOPED_TRACE(c.what);
    const QByteArray head = "RF64" + Le32(0xFFFFFFFF) + "WAVE" +
                            Chunk("ds64", Le64(c.riffSize) + Le64(c.dataSize) + Le64(samples.size() / 2) + Le32(0));
    ASSERT_TRUE(WriteFile(path("bad.wav"), head + Chunk("fmt ", kFmt) + "data" + Le32(0xFFFFFFFF) + samples));
    Fd fd = OpenFile(path("bad.wav"), O_RDONLY);
    WavLayout layout;
    EXPECT_EQ(ReadWavLayout(fd.get(), FileSize(fd.get()), layout), c.opens);
    WavHeaderInfo info;
    EXPECT_EQ(ReadWavFileHeader(path("bad.wav"), info) == WavHeaderError::None, c.opens);
  }
}

TEST_F(DeviceTest, RecordingIntoAnRf64FileGoesOnPastTheRiffLimit) {
  // Room for 1000 more frames under the RIFF limit; the recording takes 4000 and is saved as RF64.
  const qint64 data = (kRiffMax - (4 + 8 + kFmt.size() + 8) - 1000 * 2) / kBytesPerFrame * kBytesPerFrame;
  ASSERT_TRUE(WriteSparseRf64(path("big.wav"), data));
  ASSERT_EQ(dev.open(path("big.wav")), DeviceError::None);
  ASSERT_EQ(dev.seek(dev.lengthFrames()), DeviceError::None);
  ASSERT_EQ(dev.record(), DeviceError::None);
  audio.advanceFrames(4000);
  ASSERT_EQ(dev.stop(), DeviceError::None);
  ASSERT_EQ(dev.save(), DeviceError::None);
  dev.close();
  EXPECT_EQ(ReadAt(path("big.wav"), 0, 4), "RF64");
  EXPECT_EQ(SndfileFrames(path("big.wav")), data / 2 + 4000);
  const WavLayout layout = LayoutOf(path("big.wav"));
  EXPECT_EQ(ReadAt(path("big.wav"), layout.dataOffset + data, 8000),
            VirtualAudioBackend::CaptureBytes({8000, 1, SampleType::S16}, 0, 4000));
}
