#pragma once
// The About box: the program's icon, name, version, maker and support address, sized to its
// texts; copies an inquiry form to the clipboard and answers double-clicks on its labels.
#include <QDialog>
#include <array>

class QLabel;
class QPushButton;
class frmMain;

class ABOUT : public QDialog {
  Q_OBJECT
 public:
  // Builds and lays out the box (its Load) over the main window.
  explicit ABOUT(frmMain& f);

  // 問い合わせフォーム (0): puts the inquiry form on the clipboard after asking; 了解 (1): closes.
  void Command1_Click(int index);
  // Product name (1), version (2), maker (3) answer with a message; the comments (0) do not.
  void Label1_DblClick(int index);

  QLabel* Picture1 = nullptr;
  std::array<QLabel*, 4> Label1{};  // 0 comments, 1 product name, 2 version, 3 maker and e-mail
  std::array<QPushButton*, 2> Command1{};

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Form_Load();
  int px(int twips) const;
  int twips(int pixels) const;

  frmMain& f_;
};
