// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window side of the dialog service: the program's own modal dialogs, and the window that owns
// every box. Only window code uses it; the boxes themselves go through Dialogs.
class QDialog;
class QWidget;

class ModalDialogs {
 public:
  virtual ~ModalDialogs() = default;
  // Runs one of the program's own modal dialogs and returns QDialog::exec's result.
  virtual int runModal(QDialog& dialog) = 0;
  // Parent window for boxes and dialogs; may be null.
  void setParentWindow(QWidget* parent) { parent_ = parent; }
  QWidget* parentWindow() const { return parent_; }

 private:
  QWidget* parent_ = nullptr;
};
