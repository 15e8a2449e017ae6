#pragma once
// The record timer dialog: a stop time in seconds, or "設定しない" for none. Loads from
// ProgramState::RecTimer when created; OK stores the time in milliseconds, CANCEL changes nothing.
#include <QDialog>
#include <array>

class frmMain;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class REC_TIMER : public QDialog {
  Q_OBJECT
 public:
  explicit REC_TIMER(frmMain& f);

  QCheckBox* Check1 = nullptr;             // "設定しない"
  std::array<QGroupBox*, 3> Frame1{};      // 0 Timer Mode 1, 1 Timer Mode 2, 2 録音時間
  std::array<QRadioButton*, 4> Option1{};  // the one mode there is: a stop timer in seconds
  QLineEdit* Text1 = nullptr;              // seconds
  std::array<QPushButton*, 2> Command1{};  // 0 OK, 1 CANCEL

  void Form_Load();
  void Check1_Click();
  void Command1_Click(int index);

 private:
  frmMain& f_;
};
