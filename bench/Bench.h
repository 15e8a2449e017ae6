// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The benchmark registry. A measure registers itself with BENCH_MEASURE and prints its own line
// through PrintRatio or PrintMib.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

struct BenchOptions {
  qint64 fileMib = 1024;  // size of the large test file (--size-mib)
  QString workDir;        // where test files are made (--dir), default the temporary folder
};

using BenchFunction = std::function<void(const BenchOptions&)>;

bool RegisterBench(const char* name, BenchFunction fn);
int RunBenchmarks(const QStringList& args);
// The child process of the startup measure: "--startup-child empty|label|window".
int RunStartupChild(int argc, char** argv);

// A process of a measure's own, ended on every path: asked to end, and killed if it has not within
// 5 s.
struct OwnedProcess {
  std::unique_ptr<QProcess> p = std::make_unique<QProcess>();
  ~OwnedProcess();
};

// The 44-byte header of a 44.1 kHz 16-bit stereo PCM file with dataBytes of sound.
QByteArray BenchWavHeader(quint32 dataBytes);
// The large test file (options.fileMib, 44.1 kHz 16-bit stereo), made and flushed once per run
// and removed when the program ends.
QString BigBenchFile(const BenchOptions& options);
// Copies a file as cp does (the kernel's file copy) and flushes the copy to disk.
bool DurableCopy(const QString& from, const QString& to);
// Makes a flushed copy of file beside it and removes it again, untimed, right before a timing, so
// that the timing starts as one that follows the removal of an earlier timed file does. Where a
// virtual machine hands memory that stays free back to its host (free page reporting), writing
// into such memory first faults on the host, and a large write into it takes several times as
// long as into memory freed a moment ago; an untimed copy made just before a timing would take
// all of the latter and leave the timed write the former.
void RemoveAFreshCopy(const QString& file);
// The physical limit of cutting the last part of a file in place: one write of the header's
// sizes, the truncation to keptBytes, and the flush, timed on a fresh copy of from at work (the
// copy is not timed, and removed after).
double BareTruncateSeconds(const QString& from, const QString& work, qint64 keptBytes);

// The CPU seconds of process pid so far, all its threads (those that have ended too), to the
// nanosecond, or a negative number once it has gone. (/proc/<pid>/stat counts in clock ticks of
// 10 ms: a few tenths of a second over a measure would round by some per cent.)
double ProcessCpuSeconds(qint64 pid);

// Resets the process's peak resident size to what it holds now (Linux: clear_refs 5), after handing
// the heap that earlier measures freed back to the system, so that a measure run after others
// counts what it takes itself; and reads that peak.
void ResetPeakRss();
double PeakRssMib();

// Median wall time in seconds of `runs` calls of fn.
double MedianSeconds(int runs, const std::function<void()>& fn);
void PrintRatio(const char* name, double seconds, double baselineSeconds);
void PrintMib(const char* name, double mib);

#define BENCH_MEASURE(name) \
  static void bench_##name(const BenchOptions&); \
  static const bool bench_registered_##name = RegisterBench(#name, bench_##name); \
  static void bench_##name([[maybe_unused]] const BenchOptions& options)
