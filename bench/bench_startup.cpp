// startup: the main window built and started up (settings read) until its first show, against an
// empty QMainWindow shown in the same process.
#include <QApplication>
#include <QMainWindow>
#include <QTemporaryDir>

#include "Bench.h"
#include "app/ProgramState.h"
#include "app/Services.h"
#include "app/frmMain.h"
#include "platform/AppInfo.h"
#include "platform/AudioBackend.h"
#include "platform/Desktop.h"
#include "platform/FileSystem.h"
#include "platform/ScriptedDialogs.h"
#include "platform/SettingsStore.h"
#include "platform/SystemQueries.h"

BENCH_MEASURE(startup) {
  QTemporaryDir dir;
  ScriptedDialogs dialogs;
  IniSettingsStore settings(dir.path());
  settings.SaveSetting("Vosket", "Vosket", "Frequency", "22050");
  LocalFileSystem files;
  LinuxSystemQueries system;
  QtDesktop desktop;
  BuildAppInfo info;
  std::unique_ptr<AudioBackend> audio = CreatePortAudioBackend();
  Services services{dialogs, settings, files, system, desktop, info, *audio};
  constexpr int kRuns = 15;
  const double baseline = MedianSeconds(kRuns, [] {
    QMainWindow w;
    w.show();
    QApplication::processEvents();
  });
  const double window = MedianSeconds(kRuns, [&] {
    ProgramState state;
    frmMain w(services, state, {});
    w.Form_Load();
    w.show();
    QApplication::processEvents();
  });
  PrintRatio("startup", window, baseline);
}
