// SPDX-License-Identifier: GPL-3.0-or-later
// record_cpu: the CPU seconds per second that the program spends recording (the real executable,
// run with /REC and /CLOSE through the sound server's backend, its window offscreen) over those of
// parec writing a WAV file from the same source, both recording at the same time from a private
// PulseAudio server that this measure starts and stops. Each process's CPU time (its CPU-time
// clock, all its threads) is sampled once its stream runs and again 30 s later, so neither's
// start-up counts. parec asks for the program's capture fragment (20 ms): both are woken
// as often by the server, and what the ratio shows is the work done per fragment. stderr splits
// the program's share by thread, so that a reader sees where it goes.
//
// record_cpu_armed: the same with the program's recording armed by its level trigger at a level
// the sine never reaches, so that all the measure long its input runs as before a recording
// (the level meter, the pre-roll ring and the trigger's look at every frame) and writes nothing.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QThread>
#include <cstdio>

#include "Bench.h"
#include "RecordingRun.h"

namespace {

constexpr int kMeasuredSeconds = 30;


// The CPU seconds of each of the process's running threads so far, summed by thread name (the
// user-interface thread is the program's name, libpulse's "threaded-ml", the capture's disk and
// flush threads "vosket-capture" and "vosket-flush"), from the scheduler's nanoseconds.
QMap<QString, double> ThreadCpuSeconds(qint64 pid) {
  QMap<QString, double> out;
  const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
  for (const QString& tid : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile comm(tasks + QLatin1Char('/') + tid + QStringLiteral("/comm"));
    QFile stat(tasks + QLatin1Char('/') + tid + QStringLiteral("/schedstat"));
    if (!comm.open(QIODevice::ReadOnly) || !stat.open(QIODevice::ReadOnly)) continue;
    out[QString::fromUtf8(comm.readAll().trimmed())] += stat.readAll().split(' ').value(0).toDouble() / 1e9;
  }
  return out;
}

// What the program's settings file says before it starts: nothing, or "[Vosket]" keys.
void RecordCpu(const char* name, const QByteArray& settings) {
  RecordingRun run(name, RecordingRun::kSettleSeconds + kMeasuredSeconds + 2, settings);
  if (!run.ready()) return;
  run.settle();
  const qint64 vosket = run.programPid(), parec = run.parecPid();
  const QMap<QString, double> threads0 = ThreadCpuSeconds(vosket);
  const double vosket0 = ProcessCpuSeconds(vosket), parec0 = ProcessCpuSeconds(parec);
  QElapsedTimer wall;
  wall.start();
  QThread::sleep(kMeasuredSeconds);
  const double vosket1 = ProcessCpuSeconds(vosket), parec1 = ProcessCpuSeconds(parec);
  const QMap<QString, double> threads1 = ThreadCpuSeconds(vosket);
  const double seconds = static_cast<double>(wall.nsecsElapsed()) / 1e9;
  if (vosket0 < 0 || vosket1 < 0 || parec0 < 0 || parec1 < 0) {
    std::fprintf(stderr, "%s: the program or parec ended before the measure did\n", name);
    return;
  }
  if (!settings.isEmpty()) {
    // Armed all along: its take holds no sound (the program is ended by the measure).
    const QDir work(run.dir());
    const QStringList takes = work.entryList({QStringLiteral("~MCI????.TMP")}, QDir::Files);
    if (takes.size() != 1 || QFileInfo(work.filePath(takes.front())).size() > 4096)
      std::fprintf(stderr, "%s: the program's trigger went off: this measured a recording\n", name);
  } else if (!run.programEndedWell()) {
    // The recording ends at its timer and the program saves and closes by itself.
    std::fprintf(stderr, "%s: the program's recording run did not end well\n", name);
  }
  std::fprintf(stderr, "%s: program %.4f, parec %.4f CPU seconds per second\n", name, (vosket1 - vosket0) / seconds,
               (parec1 - parec0) / seconds);
  QByteArray split;
  for (auto t = threads1.cbegin(); t != threads1.cend(); ++t)
    split += QStringLiteral(" %1 %2").arg(t.key()).arg((t.value() - threads0.value(t.key())) / seconds, 0, 'f', 4).toUtf8();
  std::fprintf(stderr, "%s: the program's threads:%s\n", name, split.constData());
  PrintRatio(name, (vosket1 - vosket0) / seconds, (parec1 - parec0) / seconds);
}

}  // namespace

BENCH_MEASURE(record_cpu) { RecordCpu("record_cpu", {}); }

BENCH_MEASURE(record_cpu_armed) { RecordCpu("record_cpu_armed", "[Vosket]\nTriggerRecord=1\nTriggerLevel=-1\n"); }
