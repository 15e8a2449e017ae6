// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dialog that offers the recordings found after a crash: one row for each with its start time,
// length, format and the file it was meant for, and a choice of what to do with it. OK carries out
// the choices; CANCEL keeps every take for later. The choice is the text of its cell, which a
// screen reader reads and hears change; a combo box kept open in the cell edits it.
#include <QDialog>
#include <vector>

#include "context/ProgramDialogs.h"

class QPushButton;
class QTableWidget;
class QTableWidgetItem;

class LostTakesDialog final : public QDialog {
 public:
  LostTakesDialog(const std::vector<LostTakeRow>& rows, QWidget* owner);
  std::vector<LostTakeAction> actions() const;
  void onOk() { accept(); }

 private:
  void announce(QTableWidgetItem* item);

  QTableWidget* table_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};
