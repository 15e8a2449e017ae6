// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dialog "WavFileのプロパティ": six captioned, read-only rows about one WAV file and OK.
// WavFileProperties works out the rows; the dialog only shows them.
#include <QDialog>
#include <QString>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
struct WavPropertyRows;

class WavPropertiesDialog : public QDialog {
  Q_OBJECT
 public:
  // Rows, top to bottom: file name, last modified, size, short name, length, audio format.
  static constexpr int kRows = 6;

  WavPropertiesDialog(const WavPropertyRows& rows, QWidget* owner);

  QString text(int row) const;
  QString caption(int row) const;
  QLineEdit* field(int row) const { return fields_[row]; }
  QPushButton* okButton() const { return okButton_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void setText(int row, const QString& text);
  // The read-only fields in the window's own colours, as a label would be, from its palette now.
  void colourFields();

  std::array<QLabel*, kRows> captions_{};
  std::array<QLineEdit*, kRows> fields_{};
  QPushButton* okButton_ = nullptr;
};
