// SPDX-License-Identifier: GPL-3.0-or-later
// record_rss_growth_mib: how much the program's resident memory (VmRSS) grows over 60 s of
// recording, from once its stream runs (and a settle) to 60 s later. While recording, only the
// waveform summary has to grow; its own growth over the same sound, by its block sizes, is printed
// beside it on stderr, with parec's growth over the same 60 s, so that the reader can check
// growth <= summary + 0.2 MiB.
#include <QFile>
#include <QThread>
#include <cstdio>

#include "Bench.h"
#include "RecordingRun.h"
#include "engine/WaveSummary.h"

namespace {

constexpr int kMeasuredSeconds = 60;

// VmRSS of the process in KiB, or a negative number once it has gone.
qint64 ResidentKib(qint64 pid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
  return -1;
}

}  // namespace

BENCH_MEASURE(record_rss_growth_mib) {
  const char* name = "record_rss_growth_mib";
  RecordingRun run(name, RecordingRun::kSettleSeconds + kMeasuredSeconds + 2);
  if (!run.ready()) return;
  run.settle();
  const qint64 vosket0 = ResidentKib(run.programPid()), parec0 = ResidentKib(run.parecPid());
  QThread::sleep(kMeasuredSeconds);
  const qint64 vosket1 = ResidentKib(run.programPid()), parec1 = ResidentKib(run.parecPid());
  if (vosket0 < 0 || vosket1 < 0 || parec0 < 0 || parec1 < 0) {
    std::fprintf(stderr, "%s: the program or parec ended before the measure did\n", name);
    return;
  }
  if (!run.programEndedWell()) std::fprintf(stderr, "%s: the program's recording run did not end well\n", name);
  const double summaryMib = WaveSummary::bytesPerSecond(kRecordingRate, kRecordingChannels) * kMeasuredSeconds / 1048576.0;
  std::fprintf(stderr, "%s: program %.3f MiB (%lld to %lld KiB), summary %.3f MiB, parec %.3f MiB over %d s\n", name,
               static_cast<double>(vosket1 - vosket0) / 1024.0, static_cast<long long>(vosket0),
               static_cast<long long>(vosket1), summaryMib, static_cast<double>(parec1 - parec0) / 1024.0,
               kMeasuredSeconds);
  PrintMib(name, static_cast<double>(vosket1 - vosket0) / 1024.0);
}
