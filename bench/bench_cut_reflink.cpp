// SPDX-License-Identifier: GPL-3.0-or-later
// cut_head_reflink_1gib, cut_both_reflink_1gib: the head cut and the cut of both ends of the large
// test file (options.fileMib) on a private XFS file system that shares extents, loop-mounted from
// a sparse image in options.workDir; the menu command with the confirmation answered, against a
// flushed copy of the file on the same file system made by reading and writing its bytes (the
// kernel's file copy would share the blocks there). Where no such file system can be mounted, the
// line says it was skipped and why.
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "Bench.h"
#include "ScratchXfs.h"
#include "context/ProgramState.h"
#include "context/Services.h"
#include "editing/Cutting.h"
#include "platform/PosixFile.h"
#include "platform/ScriptedDialogs.h"
#include "transport/Transport.h"
#include "ui/MainWindow.h"
#include "ui/PlatformServices.h"

namespace {
// A copy through a buffer, every byte read and written, flushed to disk.
bool ByteCopy(const QString& from, const QString& to) {
  Fd in = OpenFile(from, O_RDONLY);
  Fd out = OpenFile(to, O_WRONLY | O_CREAT | O_TRUNC);
  if (!in.valid() || !out.valid()) return false;
  std::vector<char> buffer(8 << 20);
  for (off_t at = 0;;) {
    const ssize_t n = ::pread(in.get(), buffer.data(), buffer.size(), at);
    if (n < 0) return false;
    if (n == 0) break;
    if (!PwriteAll(out.get(), buffer.data(), static_cast<size_t>(n), at)) return false;
    at += n;
  }
  return ::fsync(out.get()) == 0;
}

void CutOnSharedExtents(const char* name, const BenchOptions& options, const std::function<void(AppContext&)>& cut,
                        qint64 mark1Thirds, qint64 mark2Thirds) {
  // Room for the master, the file cut, the copy and the spare copy, with some to spare.
  ScratchXfs xfs(options.workDir, options.fileMib * 5 + 512);
  if (!xfs.mounted()) {
    std::printf("%s skipped (%s)\n", name, qPrintable(xfs.failure()));
    std::fflush(stdout);
    return;
  }
  const QString master = xfs.filePath(QStringLiteral("master.wav"));
  const QString work = xfs.filePath(QStringLiteral("work.wav"));
  const QString copy = xfs.filePath(QStringLiteral("copy.wav"));
  const QString spare = xfs.filePath(QStringLiteral("spare.wav"));
  if (!ByteCopy(BigBenchFile(options), master)) {
    std::fprintf(stderr, "%s: cannot write the test file on %s\n", name, qPrintable(xfs.path()));
    return;
  }
  bool failed = false;
  std::vector<double> copies, times;
  {
    QTemporaryDir config;
    ScriptedDialogs dialogs;
    PlatformServices platform(&dialogs, config.path(), &dialogs);
    ProgramState state;
    MainWindow f(platform.services(), state, {});
    AppContext& c = f.context();
    // Copies and cuts take turns, so that a busy machine weighs on both alike.
    constexpr int kRuns = 5;
    for (int run = 0; run < kRuns; ++run) {
      QFile::remove(copy);  // removing and preparing files stays outside the measured times
      copies.push_back(MedianSeconds(1, [&] { failed = !ByteCopy(master, copy) || failed; }));
      QFile::remove(copy);
      QFile::remove(work);
      failed = !ByteCopy(master, work) || failed;
      ByteCopy(master, spare);  // as RemoveAFreshCopy, with a copy that takes fresh pages here too
      QFile::remove(spare);
      c.transport.open(work);
      c.document.open(work);
      const qint64 length = c.transport.lengthFrames();
      // Marks that fall on no block of the file: its kept sound moves by a part of a block.
      c.document.setMark(1, Mark(length * mark1Thirds / 3 + 1));
      if (mark2Thirds) c.document.setMark(2, Mark(length * mark2Thirds / 3 + 1));
      dialogs.clear();
      dialogs.answer(MsgResult::Ok);
      times.push_back(MedianSeconds(1, [&] { cut(c); }));
      failed = failed || dialogs.shown().size() != 1 || c.transport.lengthFrames() >= length * 3 / 4;
      c.transport.close();
      c.document.open(QString());  // lets go of the step's kept file
    }
  }
  if (failed) {
    std::fprintf(stderr, "%s: the cut failed\n", name);
    return;
  }
  std::sort(copies.begin(), copies.end());
  std::sort(times.begin(), times.end());
  PrintRatio(name, times[times.size() / 2], copies[copies.size() / 2]);
}
}  // namespace

BENCH_MEASURE(cut_head_reflink_1gib) { CutOnSharedExtents("cut_head_reflink_1gib", options, onEditCutBeforeMark1, 1, 0); }

BENCH_MEASURE(cut_both_reflink_1gib) {
  CutOnSharedExtents("cut_both_reflink_1gib", options, onEditKeepBetweenMarks, 1, 2);
}
