#pragma once
// When the command line's run (startCommandLineRun, CommandLine.h) starts: once the start-up has
// read the command line and the window is on the screen and drawn. Starting the sound system takes
// longer than showing the window, so the window shows first; and a closing run that is refused
// ends over a window that was there. Owned by the window, which reports both.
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
