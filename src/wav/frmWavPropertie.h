#pragma once
// The dialog "WavFileのプロパティ": six captioned, read-only rows about one WAV file and OK.
// WavFileProperties fills the rows; the dialog only shows them.
#include <QDialog>
#include <QString>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

class frmWavPropertie : public QDialog {
  Q_OBJECT
 public:
  // Rows, top to bottom: file name, last modified, size, short name, length, audio format.
  static constexpr int kRows = 6;

  explicit frmWavPropertie(QWidget* owner);

  void setText(int row, const QString& text);
  QString text(int row) const;
  QString caption(int row) const;

  std::array<QLabel*, kRows> Label1{};
  std::array<QLineEdit*, kRows> Text1{};
  QPushButton* cmdOK = nullptr;

 private:
  void cmdOK_Click();
};
