// SPDX-License-Identifier: GPL-3.0-or-later
// record_cpu: the CPU seconds per second that the program spends recording (the real executable,
// run with /REC and /CLOSE through the sound server's backend, its window offscreen) over those of
// parec writing a WAV file from the same source, both recording at the same time from a private
// PulseAudio server that this measure starts and stops. Each process's CPU time (its CPU-time
// clock, all its threads) is sampled once its stream runs and again 30 s later, so neither's
// start-up counts. parec asks for the program's capture fragment (20 ms): both are woken
// as often by the server, and what the ratio shows is the work done per fragment.
//
// record_cpu_armed: the same with the program's recording armed by its level trigger at a level
// the sine never reaches, so that all the measure long its input runs as before a recording
// (the level meter, the pre-roll ring and the trigger's look at every frame) and writes nothing.
#include <time.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <cstdio>

#include "Bench.h"
#include "PrivateSoundServer.h"

namespace {

constexpr int kMeasuredSeconds = 30;
constexpr int kSettleSeconds = 3;  // both streams are running by then

// The process's CPU seconds so far, all its threads (those that have ended too), to the
// nanosecond, or a negative number once it has gone. (/proc/<pid>/stat counts in clock ticks of
// 10 ms: a few tenths of a second over the measure would round by some per cent.)
double CpuSeconds(qint64 pid) {
  clockid_t clock{};
  timespec t{};
  if (::clock_getcpuclockid(static_cast<pid_t>(pid), &clock) != 0 || ::clock_gettime(clock, &t) != 0) return -1;
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// What the program's settings file says before it starts: nothing, or "[Vosket]" keys.
void RecordCpu(const char* name, const QByteArray& settings) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  PrivateSoundServer server(env);
  if (!server.ready()) {
    std::fprintf(stderr, "%s: the private sound server did not start\n", name);
    return;
  }
  if (!env.contains(QStringLiteral("QT_QPA_PLATFORM"))) env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  const QString work = server.dir();
  env.insert(QStringLiteral("TMP"), work);
  const bool armed = !settings.isEmpty();
  if (armed) {
    const QString config = env.value(QStringLiteral("XDG_CONFIG_HOME")) + QStringLiteral("/vosket");
    QDir().mkpath(config);
    QFile ini(config + QStringLiteral("/vosket.ini"));
    if (!ini.open(QIODevice::WriteOnly) || ini.write(settings) != settings.size()) {
      std::fprintf(stderr, "%s: the settings file could not be written\n", name);
      return;
    }
  }

  OwnedProcess vosket, parec;
  vosket.p->setProcessEnvironment(env);
  vosket.p->setProcessChannelMode(QProcess::ForwardedChannels);
  const int recordSeconds = kSettleSeconds + kMeasuredSeconds + 2;
  vosket.p->start(QCoreApplication::applicationDirPath() + QStringLiteral("/../vosket"),
                  {QStringLiteral("/REC"), QStringLiteral("/T"), QString::number(recordSeconds),
                   QDir(work).filePath(QStringLiteral("vosket.wav")), QStringLiteral("/CLOSE")});
  parec.p->setProcessEnvironment(env);
  parec.p->setProcessChannelMode(QProcess::ForwardedChannels);
  parec.p->start(QStringLiteral("parec"), {QStringLiteral("-d"), PrivateSoundServer::kSource, QStringLiteral("--latency-msec=20"),
                                          QStringLiteral("--rate=44100"), QStringLiteral("--format=s16le"),
                                          QStringLiteral("--channels=2"), QStringLiteral("--file-format=wav"),
                                          QDir(work).filePath(QStringLiteral("parec.wav"))});
  if (!vosket.p->waitForStarted(10000) || !parec.p->waitForStarted(10000)) {
    std::fprintf(stderr, "%s: the program or parec did not start\n", name);
    return;
  }
  QThread::sleep(kSettleSeconds);

  // The program's stream must reach the server through its own client, not ALSA's plug-in.
  const QByteArray outputs = server.query({QStringLiteral("list"), QStringLiteral("source-outputs")});
  if (!outputs.contains("application.name = \"Vosket\"") || outputs.contains("ALSA plug-in"))
    std::fprintf(stderr, "%s: the program's recording stream is not its own libpulse client\n", name);

  const double vosket0 = CpuSeconds(vosket.p->processId()), parec0 = CpuSeconds(parec.p->processId());
  QElapsedTimer wall;
  wall.start();
  QThread::sleep(kMeasuredSeconds);
  const double vosket1 = CpuSeconds(vosket.p->processId()), parec1 = CpuSeconds(parec.p->processId());
  const double seconds = static_cast<double>(wall.nsecsElapsed()) / 1e9;
  if (vosket0 < 0 || vosket1 < 0 || parec0 < 0 || parec1 < 0) {
    std::fprintf(stderr, "%s: the program or parec ended before the measure did\n", name);
    return;
  }
  if (armed) {
    // Armed all along: its take holds no sound (the program is ended by the measure).
    const QStringList takes = QDir(work).entryList({QStringLiteral("~MCI????.TMP")}, QDir::Files);
    if (takes.size() != 1 || QFileInfo(QDir(work).filePath(takes.front())).size() > 4096)
      std::fprintf(stderr, "%s: the program's trigger went off: this measured a recording\n", name);
  } else if (!vosket.p->waitForFinished(30000) || vosket.p->exitCode() != 0) {
    // The recording ends at its timer and the program saves and closes by itself.
    std::fprintf(stderr, "%s: the program's recording run did not end well\n", name);
  }
  std::fprintf(stderr, "%s: program %.4f, parec %.4f CPU seconds per second\n", name, (vosket1 - vosket0) / seconds,
               (parec1 - parec0) / seconds);
  PrintRatio(name, (vosket1 - vosket0) / seconds, (parec1 - parec0) / seconds);
}

}  // namespace

BENCH_MEASURE(record_cpu) { RecordCpu("record_cpu", {}); }

BENCH_MEASURE(record_cpu_armed) { RecordCpu("record_cpu_armed", "[Vosket]\nTriggerRecord=1\nTriggerLevel=-1\n"); }
