// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Holds other commands back while one runs. A command that lets pending window events run
// (AppContext::letEventsRun), or that must not be interrupted, keeps a RunningCommand alive; every
// way to start another command (menus, their shortcuts and toolbar buttons, drops, label
// double-clicks) asks RefusedWhileCommandRuns first, so that nothing changes the file, the marks or
// the player under the running command.
struct AppContext;

class RunningCommand {
 public:
  explicit RunningCommand(AppContext& c);
  ~RunningCommand();
  RunningCommand(const RunningCommand&) = delete;
  RunningCommand& operator=(const RunningCommand&) = delete;

 private:
  AppContext& c_;
};

// True while a command runs, after a beep: the caller then does nothing.
bool RefusedWhileCommandRuns(AppContext& c);
