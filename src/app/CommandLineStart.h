// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// When the command line's run (startCommandLineRun, CommandLine.h) starts: starting the sound
// system takes longer than showing the window, so the run (or the end of a closing run that was
// refused) waits until the start-up has read the command line and the window is on the screen and
// drawn, and then starts once. Owned by the window, which reports both.
#include <QObject>

struct AppContext;

class CommandLineStart : public QObject {
 public:
  explicit CommandLineStart(AppContext& c) : c_(c) {}
  // The start-up has read the command line.
  void startUpDone();
  // The window is on the screen and drawn.
  void windowDrawn();

 private:
  void startWhenReady();

  AppContext& c_;
  bool startedUp_ = false;
  bool drawn_ = false;
  bool started_ = false;
};
