/*
 * Counts the living RunningCommand objects in frmMain, so nested commands refuse others until the
 * last one ends.
 */
#include "app/RunningCommand.h"

#include "app/frmMain.h"
#include "platform/Desktop.h"

RunningCommand::RunningCommand(frmMain& f) : f_(f) { ++f_.runningCommands; }

RunningCommand::~RunningCommand() { --f_.runningCommands; }

bool RefusedWhileCommandRuns(frmMain& f) {
  if (f.runningCommands == 0) return false;
  f.services.desktop.Beep();
  return true;
}
