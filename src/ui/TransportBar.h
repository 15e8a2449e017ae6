// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The transport bar: eight buttons that give the transport the user's commands and show, by
// being enabled or not, which commands it takes in its present state; the pause button stays down
// while a run is paused. Each command also has a menu item with its keys (the window's 操作 menu):
// the item and the keys press the command's button, so they act exactly as the button does, and
// nothing while the button is disabled. The bar also holds the items of the play between the marks,
// which have no button of their own here (the marks toolbar has it).
#include <QWidget>
#include <array>

#include "transport/Transport.h"

class QAction;
class QToolButton;

class TransportBar : public QWidget {
  Q_OBJECT
 public:
  explicit TransportBar(Transport& transport, QWidget* parent = nullptr);

  QToolButton* button(Transport::Command command) const { return buttons_[static_cast<int>(command)]; }
  // The command's menu item, with its keys; enabled as the button is.
  QAction* action(Transport::Command command) const { return actions_[static_cast<int>(command)]; }
  // Space: pauses a run or resumes a paused one (the pause button), else plays (the play button).
  QAction* playPauseAction() const { return playPause_; }
  // P: plays from mark 1 to mark 2 (the window runs the command); enabled while a play may start.
  QAction* playSelectionAction() const { return playSelection_; }
  // L: whether that play starts again at mark 1 each time it reaches mark 2 (a check item).
  QAction* loopAction() const { return loop_; }
  // While a recording waits for its start time the stop button is enabled too, and a press of it
  // ends the wait (waitStopped) instead of giving the transport a Stop it would refuse.
  void setWaitingToRecord(bool waiting);

 signals:
  void waitStopped();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refresh();

  Transport& transport_;
  std::array<QToolButton*, Transport::kCommandCount> buttons_{};
  std::array<QAction*, Transport::kCommandCount> actions_{};
  QAction* playPause_ = nullptr;
  QAction* playSelection_ = nullptr;
  QAction* loop_ = nullptr;
  bool waitingToRecord_ = false;
};
