// SPDX-License-Identifier: GPL-3.0-or-later
// cut_both_1gib: the cut of both ends of a large WAV file (options.fileMib, 1 GiB by default),
// keeping its middle third, run as the menu command with the confirmation answered; against a
// copy of the same file made durable on disk (the cut saves with a flush as well).
// cut_tail_menu_10min: the cut of the last 10 minutes (at most half) of the large test file, run
// as the menu command with the confirmation answered and the file's summary built before, so that
// the summary's update after the cut and the copy of the removed tail kept for its undo are timed
// with it; against the bare truncation of a copy that cut_tail_10min compares with.
// cut_tail_menu_10min_unbuilt is the same command before the summary is built, against the same
// baseline, which tells the summary's share of the time.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "Bench.h"
#include "context/ProgramState.h"
#include "ui/PlatformServices.h"
#include "context/Services.h"
#include "engine/WaveSummary.h"
#include "ui/MainWindow.h"
#include "editing/Cutting.h"
#include "transport/Transport.h"
#include "platform/ScriptedDialogs.h"

namespace {
constexpr int kRate = 44100;
constexpr int kBlockAlign = 4;  // 16-bit stereo

// A 16-bit stereo PCM file with a data chunk of about `mib` MiB of varied samples.
bool WriteLargeWav(const QString& path, qint64 mib) {
  const qint64 frames = mib * 1024 * 1024 / kBlockAlign;
  const quint32 dataBytes = static_cast<quint32>(frames * kBlockAlign);
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  auto le32 = [](QByteArray& out, quint32 v) { char b[4]; qToLittleEndian(v, b); out.append(b, 4); };
  auto le16 = [](QByteArray& out, quint16 v) { char b[2]; qToLittleEndian(v, b); out.append(b, 2); };
  QByteArray h("RIFF");
  le32(h, 36 + dataBytes);
  h += "WAVEfmt ";
  le32(h, 16);
  le16(h, 1);
  le16(h, 2);
  le32(h, kRate);
  le32(h, kRate * kBlockAlign);
  le16(h, kBlockAlign);
  le16(h, 16);
  h += "data";
  le32(h, dataBytes);
  f.write(h);
  QByteArray block(4 * 1024 * 1024, Qt::Uninitialized);
  for (qint64 i = 0; i < block.size(); ++i) block[i] = static_cast<char>((i * 31) ^ (i >> 9));
  for (qint64 left = dataBytes; left > 0; left -= block.size()) {
    if (f.write(block.constData(), std::min<qint64>(left, block.size())) < 0) return false;
  }
  return f.flush();
}

}  // namespace

BENCH_MEASURE(cut_both_1gib) {
  QTemporaryDir dir(QDir(options.workDir).filePath(QStringLiteral("vosket-bench-cut-XXXXXX")));
  const QString master = dir.filePath(QStringLiteral("master.wav"));
  const QString work = dir.filePath(QStringLiteral("work.wav"));
  const QString copy = dir.filePath(QStringLiteral("copy.wav"));
  if (!dir.isValid() || !WriteLargeWav(master, options.fileMib)) {
    std::fprintf(stderr, "cut_both_1gib: cannot write the test file in %s\n", qPrintable(options.workDir));
    return;
  }

  QTemporaryDir config;
  ScriptedDialogs dialogs;
  PlatformServices platform(&dialogs, config.path(), &dialogs);
  Services& services = platform.services();
  ProgramState state;
  MainWindow f(services, state, {});

  // Copies and cuts take turns, so that a busy machine weighs on both alike.
  constexpr int kRuns = 5;
  bool failed = false;
  std::vector<double> copies, times;
  for (int run = 0; run < kRuns; ++run) {
    QFile::remove(copy);  // removing and preparing files stays outside the measured times
    copies.push_back(MedianSeconds(1, [&] { DurableCopy(master, copy); }));
    QFile::remove(copy);

    QFile::remove(work);
    DurableCopy(master, work);
    RemoveAFreshCopy(master);
    f.context().transport.open(work);
    f.context().document.open(work);
    const qint64 length = f.context().transport.lengthFrames();
    f.context().document.setMark(1, Mark(f.context().transport.lengthFrames() / 3));
    f.context().document.setMark(2, Mark(f.context().transport.lengthFrames() * 2 / 3));
    dialogs.clear();
    dialogs.answer(MsgResult::Ok);
    times.push_back(MedianSeconds(1, [&] { onEditKeepBetweenMarks(f.context()); }));
    failed = failed || dialogs.shown().size() != 1 || f.context().transport.lengthFrames() >= length / 2;
    f.context().transport.close();
  }
  std::sort(copies.begin(), copies.end());
  const double baseline = copies[copies.size() / 2];
  std::sort(times.begin(), times.end());
  if (failed) {
    std::fprintf(stderr, "cut_both_1gib: the cut failed\n");
    return;
  }
  PrintRatio("cut_both_1gib", times[times.size() / 2], baseline);
}

BENCH_MEASURE(cut_tail_menu_10min) {
  constexpr qint64 kTenMinutesFrames = 10 * 60 * kRate;
  // The undo records go into the run's own folder, not the user's.
  qputenv("XDG_STATE_HOME", QDir(options.workDir).filePath(QStringLiteral("state")).toLocal8Bit());
  const QString big = BigBenchFile(options);
  const QString work = QDir(options.workDir).filePath(QStringLiteral("vosket-bench-tail-work.wav"));
  const QString scratch = QDir(options.workDir).filePath(QStringLiteral("vosket-bench-tail-copy.wav"));
  const qint64 size = QFileInfo(big).size();
  const qint64 removedBytes = std::min(kTenMinutesFrames * kBlockAlign, size / 2);

  QTemporaryDir config;
  ScriptedDialogs dialogs;
  PlatformServices platform(&dialogs, config.path(), &dialogs);
  ProgramState state;
  MainWindow f(platform.services(), state, {});
  Transport& transport = f.context().transport;

  bool failed = false;
  // The cut on a fresh copy; built: once the summary is done, as a user has it.
  const auto timedCut = [&](bool built) {
    DurableCopy(big, work);
    RemoveAFreshCopy(big);
    transport.open(work);
    f.context().document.open(work);
    while (built && (!transport.summary() || !transport.summary()->done())) {
      QCoreApplication::processEvents();
      QThread::msleep(1);
    }
    const qint64 length = transport.lengthFrames();
    f.context().document.setMark(2, Mark(length - removedBytes / kBlockAlign));
    dialogs.clear();
    dialogs.answer(MsgResult::Ok);
    const double seconds = MedianSeconds(1, [&] { onEditCutAfterMark2(f.context()); });
    failed = failed || dialogs.shown().size() != 1 || transport.lengthFrames() != length - removedBytes / kBlockAlign ||
             (built && (!transport.summary() || !transport.summary()->done() ||
                        transport.summary()->frames() != transport.lengthFrames()));
    transport.close();
    f.context().document.open(QString());  // the undo step and what it keeps go
    QFile::remove(work);
    return seconds;
  };
  constexpr int kRuns = 9;  // the disk's times vary
  std::vector<double> baselines, times, unbuilt;
  for (int run = 0; run < kRuns; ++run) {
    baselines.push_back(BareTruncateSeconds(big, scratch, size - removedBytes));
    times.push_back(timedCut(true));
    unbuilt.push_back(timedCut(false));
  }
  QFile::remove(scratch);
  for (auto* v : {&baselines, &times, &unbuilt}) std::sort(v->begin(), v->end());
  if (failed) {
    std::fprintf(stderr, "cut_tail_menu_10min: the cut failed\n");
    return;
  }
  const double baseline = baselines[kRuns / 2];
  PrintRatio("cut_tail_menu_10min", times[kRuns / 2], baseline);
  // The same command before any summary is built, for what the summary's share of it is.
  PrintRatio("cut_tail_menu_10min_unbuilt", unbuilt[kRuns / 2], baseline);
}
