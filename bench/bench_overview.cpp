// SPDX-License-Identifier: GPL-3.0-or-later
// overview_1gib: the summary of a large WAV file (options.fileMib, 44.1 kHz 16-bit stereo, made
// here), built as the window gets it (the transport opens the file and the device's worker reads
// it while the event loop runs), against reading the same file once into a buffer; the file is in
// the page cache for both. While the summary is built, a 10 ms timer on the user-interface thread
// records the longest gap between its ticks, printed as "overview_1gib_ui_gap ms=M".
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "Bench.h"
#include "engine/WaveSummary.h"
#include "platform/PosixFile.h"
#include "platform/VirtualAudioBackend.h"
#include "transport/Transport.h"

namespace {
QByteArray Le(quint32 v, int n) {
  QByteArray b(n, 0);
  for (int i = 0; i < n; ++i) b[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return b;
}

bool WriteBigWav(const QString& path, qint64 mib) {
  const quint32 data = static_cast<quint32>(((mib << 20) - 44) / 4 * 4);
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  f.write("RIFF" + Le(36 + data, 4) + "WAVEfmt " + Le(16, 4) + Le(1, 2) + Le(2, 2) + Le(44100, 4) + Le(44100 * 4, 4) +
          Le(4, 2) + Le(16, 2) + "data" + Le(data, 4));
  QByteArray block(4 << 20, 0);
  for (qsizetype i = 0; i < block.size(); ++i) block[i] = static_cast<char>((i * 31) ^ (i >> 9));
  for (qint64 left = data; left > 0; left -= block.size())
    if (f.write(block.constData(), std::min<qint64>(left, block.size())) < 0) return false;
  // On the disk before anything is timed: writing it back would weigh on the timings.
  return f.flush() && ::fsync(f.handle()) == 0;
}

// Reads the whole file once, as the baseline (and to bring it into the page cache).
double ReadSeconds(const QString& path) {
  Fd fd = OpenFile(path, O_RDONLY);
  std::vector<char> buffer(1 << 20);
  return MedianSeconds(1, [&] {
    while (::read(fd.get(), buffer.data(), buffer.size()) > 0) {
    }
  });
}

// A file changed, even by a byte written as it was, is summarised anew rather than known.
void Touch(const QString& path) {
  Fd fd = OpenFile(path, O_RDWR);
  char c = 0;
  if (::pread(fd.get(), &c, 1, 0) != 1 || ::pwrite(fd.get(), &c, 1, 0) != 1) std::fprintf(stderr, "touch failed\n");
}

struct Run {
  double seconds = 0;
  qint64 longestGapMs = 0;
};

Run SummarySeconds(const QString& path) {
  VirtualAudioBackend audio;
  Transport transport(audio);
  QElapsedTimer sinceTick, total;
  qint64 longest = 0;
  QTimer tick;
  tick.setInterval(10);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    longest = std::max(longest, sinceTick.restart());
  });
  total.start();
  tick.start();
  sinceTick.start();
  if (transport.open(path) != DeviceError::None) std::fprintf(stderr, "open failed\n");
  // The event loop runs as in the window, which polls the summary while it is not done.
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if ((transport.summary() && transport.summary()->done()) || total.elapsed() > 120000) loop.quit();
  });
  poll.start(1);
  loop.exec();
  if (!transport.summary() || !transport.summary()->done()) std::fprintf(stderr, "the summary did not finish\n");
  const double seconds = static_cast<double>(total.nsecsElapsed()) / 1e9;
  longest = std::max(longest, sinceTick.elapsed());
  return {seconds, longest};
}
}  // namespace

BENCH_MEASURE(overview_1gib) {
  const QString path = QDir(options.workDir).filePath(QStringLiteral("vosket-bench-overview.wav"));
  if (!WriteBigWav(path, options.fileMib)) {
    std::fprintf(stderr, "overview_1gib: cannot write %s\n", qPrintable(path));
    return;
  }
  ReadSeconds(path);  // into the page cache
  std::vector<double> reads, summaries;
  qint64 longestGap = 0;
  for (int i = 0; i < 5; ++i) {  // interleaved, so machine noise falls on both alike
    reads.push_back(ReadSeconds(path));
    Touch(path);
    const Run r = SummarySeconds(path);
    summaries.push_back(r.seconds);
    longestGap = std::max(longestGap, r.longestGapMs);
  }
  QFile::remove(path);
  std::sort(reads.begin(), reads.end());
  std::sort(summaries.begin(), summaries.end());
  PrintRatio("overview_1gib", summaries[2], reads[2]);
  std::printf("overview_1gib_ui_gap ms=%lld\n", static_cast<long long>(longestGap));
  std::fflush(stdout);
}
