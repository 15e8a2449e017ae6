// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the program starts only once its main window's first frame is drawn, since that frame shows
// nothing of it: the search for recordings cut short last time (a thread of its own, reading the
// temporary folders) and the media controls on the session bus (MPRIS: connecting to the bus and
// taking a name are round trips to its daemon). Held for the run, after the window, which it needs;
// MPRIS leaves the bus with the holder.
#include <QObject>
#include <memory>

class MainWindow;
class Mpris;

class AfterFirstFrame final : public QObject {
 public:
  explicit AfterFirstFrame(MainWindow& window);
  ~AfterFirstFrame() override;

 private:
  void start();

  MainWindow& window_;
  std::unique_ptr<Mpris> mpris_;
};
