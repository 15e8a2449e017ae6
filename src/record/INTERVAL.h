#pragma once
// The display interval dialog: the period of the status displays in seconds (at most 65), or
// "表示しない" for none. Loads from ProgramState::Interval when created; OK stores milliseconds.
#include <QDialog>
#include <array>

class frmMain;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

class INTERVAL : public QDialog {
  Q_OBJECT
 public:
  explicit INTERVAL(frmMain& f);

  static constexpr int kMaxSeconds = 65;

  QCheckBox* Check1 = nullptr;  // "表示しない"
  QGroupBox* Frame1 = nullptr;  // "表示間隔"
  QLineEdit* Text1 = nullptr;   // seconds
  std::array<QPushButton*, 2> Command1{};  // 0 OK, 1 CANCEL

  void Form_Load();
  void Check1_Click();
  void Text1_Change();
  void Command1_Click(int index);

 private:
  frmMain& f_;
};
