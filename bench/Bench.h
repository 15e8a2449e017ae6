#pragma once
// The benchmark registry. A measure registers itself with BENCH_MEASURE and prints its own line
// through PrintRatio or PrintMib.
#include <QString>
#include <QStringList>
#include <functional>

struct BenchOptions {
  qint64 fileMib = 1024;  // size of the large test file (--size-mib)
  QString workDir;        // where test files are made (--dir), default the temporary folder
};

using BenchFunction = std::function<void(const BenchOptions&)>;

bool RegisterBench(const char* name, BenchFunction fn);
int RunBenchmarks(const QStringList& args);
// The child process of the startup measure: "--startup-child empty|label|window".
int RunStartupChild(int argc, char** argv);

// Median wall time in seconds of `runs` calls of fn.
double MedianSeconds(int runs, const std::function<void()>& fn);
void PrintRatio(const char* name, double seconds, double baselineSeconds);
void PrintMib(const char* name, double mib);

#define BENCH_MEASURE(name) \
  static void bench_##name(const BenchOptions&); \
  static const bool bench_registered_##name = RegisterBench(#name, bench_##name); \
  static void bench_##name([[maybe_unused]] const BenchOptions& options)
