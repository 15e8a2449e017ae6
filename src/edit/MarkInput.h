#pragma once
// The dialog that takes both marks typed in seconds. It loads the marks' seconds texts when it is
// built; OK stores both boxes as marks (milliseconds, double) and updates the mark captions.
#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class frmMain;

class MarkInput : public QDialog {
  Q_OBJECT
 public:
  explicit MarkInput(frmMain& owner);

  void cmdOk_Click();
  void cmdCancel_Click();

  QLabel* Label1 = nullptr;
  std::array<QLabel*, 2> Label2{};       // 0 "マーク１", 1 "マーク２"
  std::array<QLineEdit*, 3> Text1{};     // elements 1 and 2: the seconds of mark 1 and mark 2
  QPushButton* cmdOk = nullptr;
  QPushButton* cmdCancel = nullptr;

 private:
  void Form_Load();
  frmMain& owner_;
};
