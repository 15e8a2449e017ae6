// SPDX-License-Identifier: GPL-3.0-or-later
// record_window TARGET SECONDS: drives the main window on the real sound card as a person would:
// File > New with TARGET chosen and the estimate (and an overwrite question) confirmed, the media
// control's record button, its stop button once the recording holds SECONDS of sound, File > Save.
// Prints "saved" and exits 0 when the save succeeded; any unexpected message box, or a step that
// did not take within a minute (a loaded machine may be slow, never that slow), exits 1.
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "context/ProgramState.h"
#include "ui/PlatformServices.h"
#include "context/Services.h"
#include "ui/MainWindow.h"
#include "engine/DeviceMode.h"
#include "transport/Transport.h"
#include "platform/ScriptedDialogs.h"

#include "StepWait.h"

namespace {
int Fail(const char* what) {
  std::fprintf(stderr, "record_window: %s\n", what);
  return 1;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: record_window TARGET SECONDS\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QString target = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
  const int seconds = std::atoi(argv[2]);

  QTemporaryDir config;
  ScriptedDialogs dialogs;
  bool unexpected = false;
  dialogs.onUnexpected = [&unexpected](const QString& what) {
    std::fprintf(stderr, "record_window: %s\n", what.toLocal8Bit().constData());
    unexpected = true;
  };
  PlatformServices platform(&dialogs, config.path(), &dialogs);
  Services& services = platform.services();
  ProgramState state;
  MainWindow f(services, state, {});
  f.startUp();
  f.show();

  dialogs.chooseFile(target);
  dialogs.answer(MsgResult::Ok);  // the estimate
  if (QFileInfo::exists(target)) dialogs.answer(MsgResult::Ok);  // the overwrite question
  f.findChild<QAction*>(QStringLiteral("mnuFileNew"))->trigger();
  if (unexpected || f.context().document.path() != target) return Fail("File > New did not prepare the recording");

  Transport& transport = f.context().transport;
  transport.perform(Transport::Command::Record);
  if (transport.mode() != mode::kRecording) return Fail("the record button did not start a recording");
  if (!WaitFor([&] { return transport.positionFrames() >= seconds * transport.sampleRate() || transport.mode() != mode::kRecording; }) ||
      transport.mode() != mode::kRecording) {
    return Fail("the recording did not reach its length");
  }
  transport.perform(Transport::Command::Stop);
  if (!WaitFor([&] { return transport.mode() != mode::kRecording; })) return Fail("the stop button did not stop the recording");
  // The end notification gives the slider back.
  if (!WaitFor([&] { return !f.context().document.recordingUnderWay(); })) return Fail("the recording's end was not told");

  f.findChild<QAction*>(QStringLiteral("mnuFileSave"))->trigger();
  if (unexpected || f.context().document.isUnsaved()) return Fail("File > Save did not save");
  std::printf("saved\n");
  return 0;
}
