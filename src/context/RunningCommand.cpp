// SPDX-License-Identifier: GPL-3.0-or-later
#include "context/RunningCommand.h"

#include "context/AppContext.h"
#include "platform/Desktop.h"

// Counts live RunningCommand objects in the shared context, so nested commands refuse others until
// the last one is destroyed.
RunningCommand::RunningCommand(AppContext& c) : c_(c) { ++c_.runningCommands; }

RunningCommand::~RunningCommand() { --c_.runningCommands; }

bool RefusedWhileCommandRuns(AppContext& c) {
  if (c.runningCommands == 0) return false;
  c.services.desktop.Beep();
  return true;
}
