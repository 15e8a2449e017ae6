// SPDX-License-Identifier: GPL-3.0-or-later
// cut_child FILE COMMAND MARK1 MARK2 [wait]: opens FILE in the main window's transport, sets the
// marks (frames) and runs one cut command (front, after or both), the confirmation answered with OK. It
// prints "cutting" just before the cut starts and "done" when it has returned, so that a test can
// kill it in the middle; with "wait" it then waits to be killed, holding what its undo keeps.
#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "context/ProgramState.h"
#include "ui/PlatformServices.h"
#include "context/Services.h"
#include "ui/MainWindow.h"
#include "editing/Cutting.h"
#include "transport/Transport.h"
#include "platform/ScriptedDialogs.h"

int main(int argc, char** argv) {
  if (argc != 5 && !(argc == 6 && std::strcmp(argv[5], "wait") == 0)) {
    std::fprintf(stderr, "usage: cut_child FILE front|after|both MARK1 MARK2 [wait]\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir config;
  ScriptedDialogs dialogs;
  PlatformServices platform(&dialogs, config.path(), &dialogs);
  Services& services = platform.services();
  ProgramState state;
  MainWindow f(services, state, {});

  f.context().transport.open(QString::fromLocal8Bit(argv[1]));
  f.context().document.open(QString::fromLocal8Bit(argv[1]));
  if (f.context().transport.error() != DeviceError::None) {
    std::fprintf(stderr, "cannot open %s: %d\n", argv[1], DeviceErrorCode(f.context().transport.error()));
    return 1;
  }
  f.context().document.setMark(1, Mark(std::atoll(argv[3])));
  f.context().document.setMark(2, Mark(std::atoll(argv[4])));
  dialogs.answer(MsgResult::Ok);
  std::printf("cutting\n");
  std::fflush(stdout);
  if (std::strcmp(argv[2], "front") == 0) onEditCutBeforeMark1(f.context());
  else if (std::strcmp(argv[2], "after") == 0) onEditCutAfterMark2(f.context());
  else onEditKeepBetweenMarks(f.context());
  // Any box beyond the confirmation is a failure of the cut.
  const bool failed = dialogs.shown().size() != 1;
  std::printf("done\n");
  std::fflush(stdout);
  if (argc == 6) (void)std::getchar();  // until killed, or its input ends
  return failed ? 1 : 0;
}
