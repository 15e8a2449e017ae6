// SPDX-License-Identifier: GPL-3.0-or-later
// idle_wakeups: the context switches per second of all the threads of the real program (the
// executable beside the benchmarks' folder) that has the large test file open, its window shown on
// an X server of its own and its waveform complete, while nothing plays: how often an idle program
// wakes the machine.
// play_wakeups: the same while it plays the file (/PLAY) through a private sound server.
// Each waits for the program to settle (its CPU use quiet: the window drawn and the summary of the
// file built) and then counts, over kMeasuredSeconds, the voluntary and involuntary context
// switches of every thread in /proc/<pid>/task/*/status. Each line is per_s=X; the threads that
// woke are listed on standard error.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <cstdio>
#include <map>

#include "Bench.h"
#include "PrivateDisplay.h"
#include "PrivateSoundServer.h"

namespace {

constexpr int kMeasuredSeconds = 10;
constexpr int kLongestSettleSeconds = 90;


// Each thread's name (with its id) and its context switches so far.
std::map<QString, qint64> ContextSwitches(qint64 pid) {
  std::map<QString, qint64> switches;
  const QString task = QStringLiteral("/proc/%1/task").arg(pid);
  for (const QString& tid : QDir(task).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile comm(task + QLatin1Char('/') + tid + QStringLiteral("/comm"));
    QFile status(task + QLatin1Char('/') + tid + QStringLiteral("/status"));
    if (!comm.open(QIODevice::ReadOnly) || !status.open(QIODevice::ReadOnly)) continue;
    const QString name = QString::fromLocal8Bit(comm.readAll().trimmed()) + QLatin1Char('/') + tid;
    qint64 n = 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
      if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
        n += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
    }
    switches[name] = n;
  }
  return switches;
}

// Until a second passes in which the program spends less than quietCpu CPU seconds; false when it
// never does, or has ended.
bool Settle(qint64 pid, double quietCpu) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < kLongestSettleSeconds * 1000) {
    const double before = ProcessCpuSeconds(pid);
    QThread::sleep(1);
    const double after = ProcessCpuSeconds(pid);
    if (before < 0 || after < 0) return false;
    if (after - before < quietCpu) return true;
  }
  return false;
}

void Wakeups(const char* name, const BenchOptions& options, bool play) {
  const QString file = BigBenchFile(options);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  PrivateSoundServer server(env);
  if (!server.ready()) {
    std::fprintf(stderr, "%s: the private sound server did not start\n", name);
    return;
  }
  PrivateDisplay display(env);
  env.insert(QStringLiteral("TMP"), server.dir());
  OwnedProcess vosket;
  vosket.p->setProcessEnvironment(env);
  vosket.p->setProcessChannelMode(QProcess::ForwardedChannels);
  QStringList args;
  if (play) args << QStringLiteral("/PLAY");
  args << file;
  vosket.p->start(QCoreApplication::applicationDirPath() + QStringLiteral("/../vosket"), args);
  if (!vosket.p->waitForStarted(10000)) {
    std::fprintf(stderr, "%s: the program did not start\n", name);
    return;
  }
  const qint64 pid = vosket.p->processId();
  // Idle it does next to nothing once settled; playing it decodes nothing, but its streams run.
  if (!Settle(pid, play ? 0.05 : 0.01)) std::fprintf(stderr, "%s: the program did not settle; measured anyway\n", name);
  if (play && !server.query({QStringLiteral("list"), QStringLiteral("sink-inputs")}).contains("application.name = \"Vosket\""))
    std::fprintf(stderr, "%s: the program does not play through the sound server\n", name);

  const std::map<QString, qint64> before = ContextSwitches(pid);
  QElapsedTimer wall;
  wall.start();
  QThread::sleep(kMeasuredSeconds);
  const std::map<QString, qint64> after = ContextSwitches(pid);
  const double seconds = static_cast<double>(wall.nsecsElapsed()) / 1e9;
  if (vosket.p->state() != QProcess::Running) {
    std::fprintf(stderr, "%s: the program ended before the measure did\n", name);
    return;
  }
  qint64 total = 0;
  for (const auto& [thread, n] : after) {
    const auto was = before.find(thread);
    const qint64 woke = n - (was == before.end() ? 0 : was->second);
    total += woke;
    if (woke > 0) std::fprintf(stderr, "%s: %s %.1f per second\n", name, qPrintable(thread), static_cast<double>(woke) / seconds);
  }
  std::printf("%s per_s=%.2f\n", name, static_cast<double>(total) / seconds);
  std::fflush(stdout);
}

}  // namespace

BENCH_MEASURE(idle_wakeups) { Wakeups("idle_wakeups", options, false); }
BENCH_MEASURE(play_wakeups) { Wakeups("play_wakeups", options, true); }
