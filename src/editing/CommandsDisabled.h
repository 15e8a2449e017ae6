// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Menus, toolbars, the transport buttons and the slider stay disabled while a command that
// rewrites the file runs (a cut, its undo or redo), and every other way to start a command is
// refused, so that no second command starts in the middle of it (the cut of both ends lets
// pending events run).
#include "context/RunningCommand.h"

struct AppContext;
class MainView;

class CommandsDisabled {
 public:
  explicit CommandsDisabled(AppContext& c);
  ~CommandsDisabled();
  CommandsDisabled(const CommandsDisabled&) = delete;
  CommandsDisabled& operator=(const CommandsDisabled&) = delete;

 private:
  MainView& view_;
  RunningCommand running_;
  const bool transport_;
  const bool slider_;
};
