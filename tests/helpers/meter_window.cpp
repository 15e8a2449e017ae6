// SPDX-License-Identifier: GPL-3.0-or-later
// meter_window TARGET SIGNAL_FILE: the main window on the real sound system, driven offscreen:
// File > New with TARGET, the record button, then waits until the level meter shows sound and
// prints "meter moved". Once the recording holds a second of sound it creates SIGNAL_FILE's
// "ready" marker, and waits for the recording to end by itself (the test ends the sound server):
// the error box must come, the program must still answer, and File > Save must keep what was
// recorded. Prints "saved" and exits 0; any step that did not happen within a minute (a loaded
// machine may be slow, never that slow) exits 1.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "context/ProgramState.h"
#include "context/Services.h"
#include "engine/DeviceMode.h"
#include "platform/ScriptedDialogs.h"
#include "transport/Transport.h"
#include "ui/LevelMeter.h"
#include "ui/MainWindow.h"
#include "ui/PlatformServices.h"

#include "StepWait.h"

namespace {
int Fail(const char* what) {
  std::fprintf(stderr, "meter_window: %s\n", what);
  return 1;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: meter_window TARGET SIGNAL_FILE\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QString target = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
  const QString ready = QString::fromLocal8Bit(argv[2]);

  QTemporaryDir config;
  ScriptedDialogs dialogs;
  bool unexpected = false;
  dialogs.onUnexpected = [&unexpected](const QString& what) {
    std::fprintf(stderr, "meter_window: %s\n", what.toLocal8Bit().constData());
    unexpected = true;
  };
  PlatformServices platform(&dialogs, config.path(), &dialogs);
  ProgramState state;
  MainWindow f(platform.services(), state, {});
  f.startUp();
  f.show();
  Transport& transport = f.context().transport;
  auto* meter = f.findChild<LevelMeter*>(QStringLiteral("LevelMeter"));
  if (!meter || meter->isHidden()) return Fail("no level meter shown");

  dialogs.chooseFile(target);
  dialogs.answer(MsgResult::Ok);  // the estimate
  f.findChild<QAction*>(QStringLiteral("mnuFileNew"))->trigger();
  if (unexpected || f.context().document.path() != target) return Fail("File > New did not prepare the recording");
  transport.perform(Transport::Command::Record);
  if (transport.mode() != mode::kRecording) return Fail("the record button did not start a recording");

  if (!WaitFor([&] { return meter->channels() > 0 && meter->levelDb(0) > -40; }))
    return Fail("the meter did not move");
  std::printf("meter moved\n");
  std::fflush(stdout);
  if (!WaitFor([&] { return transport.positionFrames() >= transport.sampleRate() || transport.mode() != mode::kRecording; }) || transport.mode() != mode::kRecording)
    return Fail("the recording did not reach a second");

  dialogs.answer(MsgResult::Ok);  // the box that says the device went away
  QFile marker(ready);
  if (!marker.open(QIODevice::WriteOnly)) return Fail("cannot write the marker");
  marker.close();
  if (!WaitFor([&] { return transport.mode() != mode::kRecording; })) return Fail("the recording went on without a server");
  if (!WaitFor([&] { return !dialogs.shown().isEmpty(); })) return Fail("no message said what happened");
  std::printf("told: %s\n", dialogs.shown().last().box.text.toLocal8Bit().constData());
  if (transport.lengthFrames() <= 0) return Fail("nothing of the recording was kept");

  f.findChild<QAction*>(QStringLiteral("mnuFileSave"))->trigger();
  if (unexpected || f.context().document.isUnsaved()) return Fail("File > Save did not save");
  std::printf("saved\n");
  return 0;
}
