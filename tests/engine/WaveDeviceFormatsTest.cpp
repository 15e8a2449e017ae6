// SPDX-License-Identifier: GPL-3.0-or-later
// The recording formats beyond 16-bit stereo: 48, 88.2 and 96 kHz, 24-bit PCM, 32-bit float and
// more than two channels, recorded frame-exactly on the virtual card into the files the program
// writes (WAVE_FORMAT_EXTENSIBLE past 2 channels or 16 bits, a "fact" chunk for float) and read
// back by libsndfile; and 32-bit float files, the program's own and other programs', cut and
// put back like integer PCM.
#include <fcntl.h>
#include <sndfile.h>

#include <QFileInfo>
#include <QProcess>
#include <cmath>
#include <cstring>
#include <map>

#include "WaveDeviceFixture.h"
#include "engine/LostTakes.h"
#include "engine/TakeFile.h"
#include "platform/PosixFile.h"
#include "wav/LittleEndian.h"
#include "wav/PcmWavWriter.h"
#include "wav/RiffReader.h"
#include "wav/WavWriter.h"

using namespace wavtest;

namespace {

struct Format {
  int rate;
  int bits;
  int channels;
  bool ieeeFloat;
  SampleType sample() const {
    if (ieeeFloat) return SampleType::F32;
    return bits == 8 ? SampleType::U8 : bits == 16 ? SampleType::S16 : bits == 24 ? SampleType::S24 : SampleType::S32;
  }
  int blockAlign() const { return channels * bits / 8; }
  bool extensible() const { return channels > 2 || bits > 16; }
};

std::ostream& operator<<(std::ostream& o, const Format& f) {
  return o << f.rate << " Hz " << f.bits << (f.ieeeFloat ? "-bit float " : "-bit ") << f.channels << " ch";
}

// The first chunk of each id from the first subchunk on, by id.
std::map<QByteArray, QByteArray> ChunksOf(const QByteArray& wav) {
  std::map<QByteArray, QByteArray> out;
  for (qsizetype at = 12; at + 8 <= wav.size();) {
    const QByteArray id = wav.mid(at, 4);
    const quint32 size = le::Read32(wav.constData() + at + 4);
    out.try_emplace(id, wav.mid(at + 8, size));
    at += 8 + qsizetype{size} + (size & 1);
  }
  return out;
}

// Checks the header of a file the program wrote for f holding frames frames, field by field.
void ExpectHeader(const QByteArray& wav, const Format& f, qint64 frames) {
  ASSERT_GE(wav.size(), 44);
  EXPECT_EQ(wav.left(4), "RIFF");
  EXPECT_EQ(le::Read32(wav.constData() + 4), quint32(wav.size() - 8));
  EXPECT_EQ(wav.mid(8, 4), "WAVE");
  const std::map<QByteArray, QByteArray> chunks = ChunksOf(wav);
  ASSERT_TRUE(chunks.count("fmt ") && chunks.count("data"));
  const QByteArray& fmt = chunks.at("fmt ");
  const char* p = fmt.constData();
  ASSERT_EQ(fmt.size(), f.extensible() ? 40 : 16);
  EXPECT_EQ(le::Read16(p), f.extensible() ? 0xFFFE : 1);
  EXPECT_EQ(le::Read16(p + 2), f.channels);
  EXPECT_EQ(le::Read32(p + 4), quint32(f.rate));
  EXPECT_EQ(le::Read32(p + 8), quint32(f.rate * f.blockAlign()));
  EXPECT_EQ(le::Read16(p + 12), f.blockAlign());
  EXPECT_EQ(le::Read16(p + 14), f.bits);
  if (f.extensible()) {
    static const std::map<int, quint32> kMasks = {{1, 0x4},  {2, 0x3},   {3, 0x7},   {4, 0x33}, {5, 0x37},
                                                  {6, 0x3F}, {7, 0x13F}, {8, 0x63F}, {9, 0}};
    EXPECT_EQ(le::Read16(p + 16), 22);  // cbSize
    EXPECT_EQ(le::Read16(p + 18), f.bits);  // valid bits
    EXPECT_EQ(le::Read32(p + 20), kMasks.at(f.channels));
    const QByteArray guid = f.ieeeFloat ? QByteArray::fromHex("0300000000001000800000aa00389b71")
                                        : QByteArray::fromHex("0100000000001000800000aa00389b71");
    EXPECT_EQ(fmt.mid(24, 16).toHex(), guid.toHex());
  }
  EXPECT_EQ(chunks.count("fact"), f.ieeeFloat ? 1u : 0u);
  if (f.ieeeFloat && chunks.count("fact")) {
    ASSERT_EQ(chunks.at("fact").size(), 4);
    EXPECT_EQ(le::Read32(chunks.at("fact").constData()), quint32(frames));
  }
  EXPECT_EQ(chunks.at("data").size(), frames * f.blockAlign());
}

// What libsndfile reads of path: its format, and every sample as a 32-bit integer (PCM, scaled
// to the top bits) or as float.
struct Sndfile {
  SF_INFO info{};
  std::vector<int> ints;
  std::vector<float> floats;
  bool opened = false;
};
Sndfile ReadWithSndfile(const QString& path, bool asFloat) {
  Sndfile out;
  SNDFILE* f = sf_open(QFile::encodeName(path).constData(), SFM_READ, &out.info);
  if (!f) return out;
  out.opened = true;
  const size_t n = size_t(out.info.frames) * size_t(out.info.channels);
  if (asFloat) {
    out.floats.resize(n);
    out.floats.resize(size_t(sf_readf_float(f, out.floats.data(), out.info.frames) * out.info.channels));
  } else {
    out.ints.resize(n);
    out.ints.resize(size_t(sf_readf_int(f, out.ints.data(), out.info.frames) * out.info.channels));
  }
  sf_close(f);
  return out;
}

// Samples of whole bytes of width as libsndfile's sf_readf_int gives them: in the top bits.
std::vector<int> TopAligned(const QByteArray& bytes, int width) {
  std::vector<int> out(size_t(bytes.size() / width));
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
  for (size_t i = 0; i < out.size(); ++i, b += width) {
    quint32 v = 0;
    for (int k = 0; k < width; ++k) v |= quint32{b[k]} << (8 * (k + 4 - width));
    out[i] = width == 1 ? int((v ^ 0x80000000u)) : int(v);
  }
  return out;
}

std::vector<float> Floats(const QByteArray& bytes) {
  std::vector<float> out(size_t(bytes.size() / 4));
  std::memcpy(out.data(), bytes.constData(), out.size() * 4);
  return out;
}

// The samples of a file as they lie in its data chunk.
QByteArray DataOf(const QByteArray& wav) {
  const auto chunks = ChunksOf(wav);
  return chunks.count("data") ? chunks.at("data") : QByteArray();
}

// A 32-bit float file as the program writes it: extensible, with "fact", holding samples.
QByteArray FloatWav(int rate, int channels, const QByteArray& samples) {
  const std::optional<PCMWaveHeader> h = PcmHeaderFor(rate, 32, static_cast<int16_t>(channels), kWaveFormatIeeeFloat);
  return SimpleWavHeader(FmtChunkBody(*h), samples.size()) + samples;
}

// frames of a float tone, channel c of frame i at sin(i / 7 + c), some of it past full scale.
QByteArray FloatTone(qint64 frames, int channels) {
  QByteArray out(static_cast<qsizetype>(frames * channels * 4), Qt::Uninitialized);
  for (qint64 i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c) {
      const float v = 1.25f * std::sin(float(i) / 7.0f + float(c));
      std::memcpy(out.data() + (i * channels + c) * 4, &v, 4);
    }
  return out;
}

using FormatsTest = KeepingDeviceTest;

}  // namespace

TEST_F(FormatsTest, EachNewFormatIsRecordedFrameExactlyIntoItsHeaderAndLibsndfileReadsIt) {
  const Format cases[] = {
      {48000, 16, 2, false}, {88200, 16, 2, false}, {96000, 16, 1, false}, {48000, 24, 2, false},
      {96000, 24, 1, false}, {44100, 32, 2, true},  {96000, 32, 1, true},  {48000, 16, 4, false},
      {48000, 24, 6, false}, {44100, 32, 3, true},  {8000, 16, 8, false},  {8000, 8, 9, false},
  };
  for (const Format& f : cases) {
    SCOPED_TRACE(testing::Message() << f);
    const QString empty = path(QStringLiteral("new.wav"));
    ASSERT_EQ(WriteEmptyPcmWav(empty, f.rate, int16_t(f.bits), int16_t(f.channels),
                               f.ieeeFloat ? kWaveFormatIeeeFloat : kWaveFormatPcm),
              PcmWavWriteError::None);
    ExpectHeader(ReadFile(empty), f, 0);
    EXPECT_EQ(ReadFile(empty).size(), f.extensible() ? 12 + 48 + (f.ieeeFloat ? 12 : 0) + 8 : 44);
    ASSERT_EQ(dev.open(empty), DeviceError::None);
    EXPECT_TRUE(dev.canRecord());
    EXPECT_FALSE(dev.isDecoded());

    QSignalSpy finished(&dev, &WaveDevice::finished);
    const qint64 to = f.rate / 5 + 3;  // frames between two milliseconds
    ASSERT_EQ(dev.record(0, to), DeviceError::None);
    EXPECT_EQ(runToEnd(finished, 7), DeviceError::None);
    EXPECT_EQ(dev.lengthFrames(), to);
    // The take holds its sizes, and a float take its frame count, once the recording has ended.
    const QByteArray take = ReadFile(dev.takeFilePath());
    EXPECT_EQ(take.mid(12, 4), "JUNK");
    ExpectHeader(take, f, to);

    const QString out = path(QStringLiteral("out.wav"));
    ASSERT_EQ(dev.save(out), DeviceError::None);
    const QByteArray saved = ReadFile(out);
    ExpectHeader(saved, f, to);
    const QByteArray expected = VirtualAudioBackend::CaptureBytes({f.rate, f.channels, f.sample()}, 0, to);
    EXPECT_EQ(DataOf(saved), expected);

    const Sndfile sf = ReadWithSndfile(out, f.ieeeFloat);
    ASSERT_TRUE(sf.opened) << sf_strerror(nullptr);
    EXPECT_EQ(sf.info.frames, to);
    EXPECT_EQ(sf.info.channels, f.channels);
    EXPECT_EQ(sf.info.samplerate, f.rate);
    EXPECT_EQ(sf.info.format & SF_FORMAT_TYPEMASK, f.extensible() ? SF_FORMAT_WAVEX : SF_FORMAT_WAV);
    const int subtype = f.ieeeFloat ? SF_FORMAT_FLOAT
                        : f.bits == 8 ? SF_FORMAT_PCM_U8
                        : f.bits == 16 ? SF_FORMAT_PCM_16
                        : SF_FORMAT_PCM_24;
    EXPECT_EQ(sf.info.format & SF_FORMAT_SUBMASK, subtype);
    if (f.ieeeFloat) {
      EXPECT_EQ(sf.floats, Floats(expected));
    } else {
      EXPECT_EQ(sf.ints, TopAligned(expected, f.bits / 8));
    }
    dev.close();
  }
}

TEST_F(FormatsTest, AFloatFileIsCutExactlyAtEitherEndOrBothAndPutBack) {
  constexpr int kRate = 48000, kChannels = 2, kFrame = 8;
  constexpr qint64 kFrames = 9000;
  const QByteArray tone = FloatTone(kFrames, kChannels);
  // A chunk after the data, inside the RIFF chunk, which the cuts keep.
  QByteArray original = FloatWav(kRate, kChannels, tone) + "LIST" + Le32(4) + "INFO";
  original.replace(4, 4, Le32(static_cast<quint32>(original.size() - 8)));
  struct Cut {
    const char* what;
    std::vector<std::pair<qint64, qint64>> ranges;  // in the order they are deleted
    QByteArray kept;
  };
  const Cut cuts[] = {
      {"head", {{0, 1234}}, tone.mid(1234 * kFrame)},
      {"tail", {{7001, kFrames}}, tone.left(7001 * kFrame)},
      {"both", {{7001, kFrames}, {0, 1234}}, tone.mid(1234 * kFrame, (7001 - 1234) * kFrame)},
  };
  const Format f{kRate, 32, kChannels, true};
  for (const Cut& c : cuts) {
    SCOPED_TRACE(c.what);
    const QString file = path(QStringLiteral("float.wav"));
    openWav("float.wav", original);
    ASSERT_FALSE(dev.isDecoded());
    for (const auto& [from, to] : c.ranges) ASSERT_EQ(dev.deleteFrames(from, to), DeviceError::None);
    KeepOutcome out;
    ASSERT_EQ(dev.saveKeeping(out), DeviceError::None);
    ASSERT_NE(out.kept, nullptr);
    const qint64 frames = c.kept.size() / kFrame;
    const QByteArray cut = ReadFile(file);
    ExpectHeader(cut, f, frames);
    EXPECT_EQ(DataOf(cut), c.kept);
    EXPECT_EQ(ChunksOf(cut).count("LIST"), 1u);
    WavLayout layout;
    {
      Fd fd = OpenFile(file, O_RDONLY);
      ASSERT_TRUE(ReadWavLayout(fd.get(), FileSize(fd.get()), layout));
    }
    EXPECT_TRUE(layout.isFloat32());
    EXPECT_EQ(layout.frames(), frames);
    const Sndfile sf = ReadWithSndfile(file, true);
    ASSERT_TRUE(sf.opened);
    EXPECT_EQ(sf.info.frames, frames);
    EXPECT_EQ(sf.floats, Floats(c.kept));
    EXPECT_EQ(dev.lengthFrames(), frames);

    ASSERT_EQ(dev.putBack(*out.kept), DeviceError::None);
    EXPECT_EQ(ReadFile(file), original);
    EXPECT_EQ(dev.lengthFrames(), kFrames);
    ASSERT_EQ(dev.putBack(*out.kept), DeviceError::None);  // and redone
    EXPECT_EQ(ReadFile(file), cut);
    out.kept.reset();
    dev.close();
  }
}

TEST_F(FormatsTest, FloatSamplesAreReadScaledToTheIntegerRangeForTheMarksAndTheStrip) {
  const float samples[] = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f, -3.0f, 0.25f};
  const QByteArray bytes(reinterpret_cast<const char*>(samples), sizeof samples);
  openWav("f.wav", FloatWav(8000, 1, bytes));
  const std::vector<qint32> expected = {0, 1 << 30, -(1 << 30), 2147483647, -2147483647 - 1,
                                        2147483647, -2147483647 - 1, 1 << 29};
  EXPECT_EQ(dev.readFrames(0, 8), expected);
  const std::optional<DiskSamples> disk = dev.diskSamples();
  ASSERT_TRUE(disk);
  EXPECT_TRUE(disk->ieeeFloat);
  EXPECT_EQ(ReadDiskSamples(*disk, 0, 8), expected);
}

TEST_F(FormatsTest, FloatFilesOtherProgramsWroteAreOpenedNativelyAndCut) {
  struct Writer {
    const char* what;
    QStringList command;
  };
  const QString file = path(QStringLiteral("other.wav"));
  const Writer writers[] = {
      {"SoX, stereo", {"sox", "-n", "-r", "44100", "-e", "floating-point", "-b", "32", "-c", "2", file, "synth", "1", "sine", "440"}},
      {"SoX, 3 channels", {"sox", "-n", "-r", "48000", "-e", "floating-point", "-b", "32", "-c", "3", file, "synth", "1", "sine", "440"}},
      {"ffmpeg, mono", {"ffmpeg", "-nostdin", "-y", "-v", "error", "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=1",
                        "-c:a", "pcm_f32le", file}},
  };
  for (const Writer& w : writers) {
    SCOPED_TRACE(w.what);
    QProcess p;
    p.start(w.command.first(), w.command.mid(1));
    ASSERT_TRUE(p.waitForFinished(60000) && p.exitCode() == 0) << p.readAllStandardError().toStdString();
    const QByteArray before = ReadFile(file);
    ASSERT_EQ(dev.open(file), DeviceError::None);
    EXPECT_FALSE(dev.isDecoded());
    EXPECT_TRUE(dev.canRecord());
    const int frame = dev.channelCount() * 4;
    const qint64 frames = dev.lengthFrames();
    ASSERT_GT(frames, 20000);
    const QByteArray data = DataOf(before).left(frames * frame);
    ASSERT_EQ(dev.deleteFrames(frames - 5000, frames), DeviceError::None);
    ASSERT_EQ(dev.deleteFrames(0, 3001), DeviceError::None);
    KeepOutcome out;
    ASSERT_EQ(dev.saveKeeping(out), DeviceError::None);
    const QByteArray cut = ReadFile(file);
    EXPECT_EQ(DataOf(cut), data.mid(3001 * frame, (frames - 5000 - 3001) * frame));
    const auto chunks = ChunksOf(cut);
    if (chunks.count("fact")) {
      EXPECT_EQ(le::Read32(chunks.at("fact").constData()), quint32(frames - 8001));
    }
    const Sndfile sf = ReadWithSndfile(file, true);
    ASSERT_TRUE(sf.opened);
    EXPECT_EQ(sf.info.frames, frames - 8001);
    EXPECT_EQ(sf.floats, Floats(DataOf(cut)));
    ASSERT_NE(out.kept, nullptr);
    ASSERT_EQ(dev.putBack(*out.kept), DeviceError::None);
    EXPECT_EQ(ReadFile(file), before);
    out.kept.reset();
    dev.close();
  }
}

// A float file from a writer that left out "fact" gains one at its first cut, in step with the
// frames kept; the tail cut then writes a new file instead of cutting in place.
TEST_F(FormatsTest, AFloatFileWithoutFactGainsOneAtItsCut) {
  const QByteArray tone = FloatTone(4000, 1);
  const QByteArray original = Wav(Fmt(3, 1, 8000, 32), tone);
  for (const auto& [from, to] : {std::pair<qint64, qint64>{3000, 4000}, {0, 1000}}) {
    SCOPED_TRACE(from);
    openWav("plain.wav", original);
    ASSERT_FALSE(dev.isDecoded());
    ASSERT_EQ(dev.deleteFrames(from, to), DeviceError::None);
    KeepOutcome out;
    ASSERT_EQ(dev.saveKeeping(out), DeviceError::None);
    const QByteArray cut = ReadFile(path("plain.wav"));
    const auto chunks = ChunksOf(cut);
    ASSERT_EQ(chunks.count("fact"), 1u);
    EXPECT_EQ(le::Read32(chunks.at("fact").constData()), 3000u);
    EXPECT_EQ(chunks.at("fmt "), Fmt(3, 1, 8000, 32));  // the file's own format chunk, as it was
    EXPECT_EQ(DataOf(cut), from == 0 ? tone.mid(1000 * 4) : tone.left(3000 * 4));
    EXPECT_EQ(le::Read32(cut.constData() + 4), quint32(cut.size() - 8));
    const Sndfile sf = ReadWithSndfile(path("plain.wav"), true);
    EXPECT_EQ(sf.info.frames, 3000);
    ASSERT_NE(out.kept, nullptr);
    ASSERT_EQ(dev.putBack(*out.kept), DeviceError::None);
    EXPECT_EQ(ReadFile(path("plain.wav")), original);
    out.kept.reset();
    dev.close();
  }
}

// A float take whose recorder died between two writes of its sizes is mended with its "fact"
// count in step: the frames the file holds.
TEST_F(FormatsTest, ALostFloatTakeIsMendedWithItsFactCount) {
  const Format f{48000, 32, 2, true};
  const QByteArray fmt = FmtChunkBody(*PcmHeaderFor(f.rate, 32, 2, kWaveFormatIeeeFloat));
  const QByteArray tone = FloatTone(3000, 2);
  QString take;
  {
    DeviceError error = DeviceError::None;
    std::unique_ptr<TakeFile> t = TakeFile::Create(tmp(), fmt, error);
    ASSERT_TRUE(t) << int(error);
    ASSERT_TRUE(t->append(tone.constData(), 1000 * 8) && t->writeSizes());
    ASSERT_TRUE(t->append(tone.constData() + 1000 * 8, static_cast<size_t>(tone.size() - 1000 * 8)));
    ExpectHeader(ReadFile(t->path()).left(static_cast<qsizetype>(t->headerBytes())) + tone.left(1000 * 8), f, 1000);
    take = t->path();
  }  // the recording process is gone
  const std::vector<LostTake> found = FindLostTakes({tmp()});
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].frames, 3000);
  EXPECT_EQ(found[0].formatTag, 3);
  const QByteArray mended = ReadFile(take);
  ExpectHeader(mended, f, 3000);
  EXPECT_EQ(DataOf(mended), tone);
}
