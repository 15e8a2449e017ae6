// SPDX-License-Identifier: GPL-3.0-or-later
// Files that ffmpeg writes (a Broadcast WAV "bext" chunk and INFO tags before the data, six
// channels of 24 bits as WAVE_FORMAT_EXTENSIBLE, RF64, and the sizes it leaves when it writes to
// a pipe) are cut sample-exactly, and ffmpeg reads every result back without a warning, with
// the frame count, the time reference and the tags the cut should leave.
#include <QProcess>

#include "WaveDeviceFixture.h"

namespace {

QByteArray Run(const QStringList& args, QByteArray* errors = nullptr) {
  QProcess p;
  p.start(args.first(), args.mid(1));
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    ADD_FAILURE() << args.join(' ').toStdString() << ": " << p.readAllStandardError().toStdString();
    return {};
  }
  if (errors) *errors = p.readAllStandardError();
  return p.readAllStandardOutput();
}

// A second of a 440 Hz tone at rate, written by ffmpeg into path with the given options.
void Ffmpeg(const QString& path, int rate, int channels, const QStringList& options) {
  QStringList args{"ffmpeg", "-nostdin", "-y", "-v", "error", "-f", "lavfi", "-i",
                   QStringLiteral("sine=frequency=440:sample_rate=%1:duration=1").arg(rate), "-ac",
                   QString::number(channels)};
  args << options;
  if (!options.contains("pipe:1")) {
    args << path;
    Run(args);
    return;
  }
  ASSERT_TRUE(wavtest::WriteFile(path, Run(args)));
}

// Every sample of the file as 32-bit integers, decoded by ffmpeg.
QByteArray Samples(const QString& path) {
  return Run({"ffmpeg", "-nostdin", "-v", "error", "-i", path, "-f", "s32le", "-c:a", "pcm_s32le", "-"});
}

// ffprobe's one line per entry ("duration_ts=...", "TAG:title=..."), and what it warned of.
QString Probe(const QString& path, QByteArray& warnings) {
  return QString::fromUtf8(Run({"ffprobe", "-v", "warning", "-show_entries", "stream=duration_ts,channels:format_tags",
                                "-of", "default=noprint_wrappers=1", path},
                               &warnings));
}

struct FfmpegCase {
  const char* what;
  int rate;
  int channels;
  QStringList options;
  qint64 from, to;       // the frames cut away
  QStringList expected;  // lines ffprobe must print for the result
};

}  // namespace

TEST_F(DeviceTest, FilesFfmpegWroteAreCutExactlyAndReadBackByItWithTheirTagsAndTimeReference) {
  const QStringList pcm16{"-c:a", "pcm_s16le"};
  const std::vector<FfmpegCase> cases{
      {"bext and INFO before the data, head cut", 44100, 2,
       pcm16 + QStringList{"-write_bext", "1", "-metadata", "time_reference=1000", "-metadata", "title=Take"}, 0,
       11025, {"duration_ts=33075", "TAG:time_reference=12025", "TAG:title=Take"}},
      {"bext, tail cut", 44100, 2, pcm16 + QStringList{"-write_bext", "1", "-metadata", "time_reference=1000"}, 26460,
       44100, {"duration_ts=26460", "TAG:time_reference=1000"}},
      {"six channels of 24 bits, extensible, head cut", 48000, 6, {"-c:a", "pcm_s24le"}, 0, 4800,
       {"duration_ts=43200", "channels=6"}},
      {"RF64, middle cut", 44100, 1, pcm16 + QStringList{"-rf64", "always"}, 8820, 30870, {"duration_ts=22050"}},
      {"written to a pipe, sizes unknown, tail cut", 44100, 2, pcm16 + QStringList{"-f", "wav", "pipe:1"}, 22050, 44100,
       {"duration_ts=22050"}},
  };
  for (const FfmpegCase& c : cases) {
    SCOPED_TRACE(c.what);
    const QString file = path(QStringLiteral("ffmpeg.wav"));
    Ffmpeg(file, c.rate, c.channels, c.options);
    const QByteArray before = Samples(file);
    ASSERT_EQ(before.size(), qsizetype{c.rate} * c.channels * 4);

    ASSERT_EQ(dev.open(file), DeviceError::None);
    EXPECT_EQ(dev.lengthFrames(), c.rate);
    ASSERT_EQ(dev.deleteFrames(c.from, c.to), DeviceError::None);
    ASSERT_EQ(dev.save(), DeviceError::None);
    dev.close();

    const qsizetype frameBytes = qsizetype{c.channels} * 4;
    const qsizetype from = c.from * frameBytes, to = c.to * frameBytes;
    EXPECT_EQ(Samples(file), before.left(from) + before.mid(to));
    QByteArray warnings;
    const QStringList lines = Probe(file, warnings).split('\n');
    EXPECT_EQ(warnings, QByteArray());
    for (const QString& line : c.expected) EXPECT_TRUE(lines.contains(line)) << line.toStdString() << " in\n"
                                                                             << lines.join('\n').toStdString();
  }
}
