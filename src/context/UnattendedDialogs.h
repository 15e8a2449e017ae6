// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The message boxes of a run that nobody need attend: one whose command line asked the program to
// close when done (/CLOSE). A script that started such a run waits for it to end, and a box would
// hold it for ever. While the run is unattended every box goes to standard error instead, answered
// with the button that changes nothing (OK, Cancel, No), and is counted, so that the run can end
// with a failure status. Otherwise the boxes pass to the dialogs given. File dialogs always pass:
// only a person at the window opens one.
#include <QString>

#include "platform/Dialogs.h"

class UnattendedDialogs final : public Dialogs {
 public:
  explicit UnattendedDialogs(Dialogs& shown) : shown_(shown) {}

  void setUnattended(bool on) { unattended_ = on; }
  bool unattended() const { return unattended_; }
  // Writes "vosket: " and the text on standard error, counted like a box.
  void report(const QString& text);
  // How many boxes and reports went to standard error.
  int reported() const { return reported_; }

  MsgResult message(const MessageBoxSpec& box) override;
  FileDialogResult openFile(const FileDialogSpec& spec) override { return shown_.openFile(spec); }
  FileDialogResult saveFile(const FileDialogSpec& spec) override { return shown_.saveFile(spec); }

 private:
  Dialogs& shown_;
  bool unattended_ = false;
  int reported_ = 0;
};
