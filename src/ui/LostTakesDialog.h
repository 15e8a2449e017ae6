#pragma once
// The dialog that offers the recordings found after a crash: one row for each with its start time,
// length, format and the file it was meant for, and a choice of what to do with it. OK carries out
// the choices; CANCEL keeps every take for later.
#include <QDialog>
#include <vector>

#include "app/ProgramDialogs.h"

class QComboBox;
class QPushButton;

class LostTakesDialog final : public QDialog {
 public:
  LostTakesDialog(const std::vector<LostTakeRow>& rows, QWidget* owner);
  std::vector<LostTakeAction> actions() const;
  void onOk() { accept(); }

 private:
  std::vector<QComboBox*> choices_;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};
