// startup: a fresh process that builds the main window, runs its start-up (settings read) and shows
// it (and starts the search for lost takes, as the program does), against a fresh process that shows an empty QMainWindow. Both are timed from spawn to exit
// right after the first show, so the figure holds what a user waits for, Qt's own start included.
#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <vector>

#include "Bench.h"
#include "ui/Application.h"
#include "app/ProgramState.h"
#include "ui/PlatformServices.h"
#include "app/Services.h"
#include "ui/MainWindow.h"
#include "engine/TakeFile.h"
#include "files/LostTakeRecovery.h"

int RunStartupChild(int argc, char** argv) {
  QApplication app(argc, argv);
  if (std::strcmp(argv[2], "empty") == 0) {
    QMainWindow w;
    w.show();
    QApplication::processEvents();
    return 0;
  }
  InstallJapaneseTranslation();
  PlatformServices platform;
  Services& services = platform.services();
  ProgramState state;
  MainWindow w(services, state, {});
  w.startUp();
  w.show();
  StartLostTakeSearch(w.context(), &w);
  QApplication::processEvents();
  return 0;
}

namespace {
double spawnSeconds(const QString& kind, const QProcessEnvironment& env) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::ForwardedOutputChannel);
  QElapsedTimer t;
  t.start();
  p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--startup-child"), kind});
  p.waitForFinished(60000);
  return static_cast<double>(t.nsecsElapsed()) / 1e9;
}
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}
}  // namespace

BENCH_MEASURE(startup) {
  QTemporaryDir config;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
  if (!env.contains(QStringLiteral("QT_QPA_PLATFORM"))) env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  IniSettingsStore(config.path() + QStringLiteral("/vosket")).SaveSetting("Vosket", "Vosket", "Frequency", "22050");
  // Ten takes of one second that a dead recorder left in the temporary folder.
  QTemporaryDir takes;
  env.insert(QStringLiteral("TMP"), takes.path());
  const QByteArray second(176400, '\x11');
  for (int i = 0; i < 10; ++i) {
    int error = 0;
    auto take = TakeFile::Create(takes.path(), QByteArray::fromHex("0100020044ac000010b1020004001000"), error);
    if (take) take->append(second.constData(), static_cast<size_t>(second.size()));
  }
  spawnSeconds(QStringLiteral("window"), env);  // warm the disk cache for both
  std::vector<double> empty, window;
  for (int i = 0; i < 9; ++i) {  // interleaved, so machine noise falls on both alike
    empty.push_back(spawnSeconds(QStringLiteral("empty"), env));
    window.push_back(spawnSeconds(QStringLiteral("window"), env));
  }
  PrintRatio("startup", median(window), median(empty));
}
