// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dialog that takes both marks typed in seconds: its boxes show the marks it is given, and on
// OK it gives back what is in them.
#include <QDialog>

#include "context/ProgramDialogs.h"

class QLabel;
class QLineEdit;
class QPushButton;

class MarkInputDialog : public QDialog {
  Q_OBJECT
 public:
  explicit MarkInputDialog(const MarkInputValues& shown, QWidget* parent = nullptr);

  // The texts of both boxes.
  MarkInputValues values() const;

  QLabel* instructionLabel() const { return instruction_; }
  QLineEdit* markEdit(int mark) const { return mark == 1 ? mark1Edit_ : mark2Edit_; }
  QPushButton* okButton() const { return okButton_; }
  QPushButton* cancelButton() const { return cancelButton_; }

 private:
  QLabel* instruction_ = nullptr;
  QLineEdit* mark1Edit_ = nullptr;
  QLineEdit* mark2Edit_ = nullptr;
  QPushButton* okButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
};
