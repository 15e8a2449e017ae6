// SPDX-License-Identifier: GPL-3.0-or-later
// vosket-bench: each measure prints "NAME ratio=R" (its time over a baseline's time measured in the
// same run) or "NAME mib=M". Run with --list to see the measures, or with names to run a few.
#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <cstring>

#include "Bench.h"

int main(int argc, char** argv) {
  if (argc > 2 && std::strcmp(argv[1], "--startup-child") == 0) return RunStartupChild(argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QStringList args = QApplication::arguments();
  args.removeFirst();
  return RunBenchmarks(args);
}
