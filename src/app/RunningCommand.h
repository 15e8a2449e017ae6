#pragma once
// Holds other commands back while one runs. A command that lets pending window events run
// (frmMain::DoEvents), or that must not be interrupted, keeps a RunningCommand alive; every way to
// start another command (menus, their shortcuts and toolbar buttons, drops, label double-clicks)
// asks RefusedWhileCommandRuns first, so that nothing changes the file, the marks or the player
// under the running command.
class frmMain;

class RunningCommand {
 public:
  explicit RunningCommand(frmMain& f);
  ~RunningCommand();
  RunningCommand(const RunningCommand&) = delete;
  RunningCommand& operator=(const RunningCommand&) = delete;

 private:
  frmMain& f_;
};

// True while a command runs, after a beep: the caller then does nothing.
bool RefusedWhileCommandRuns(frmMain& f);
