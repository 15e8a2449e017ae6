#pragma once
// The audio format dialog: sample size, rate and channel count of new recordings, with the time
// one could record in the selected format on the temporary drive. Loads from ProgramState when
// created; OK writes the selection back and confirms, CANCEL changes nothing.
#include <QDialog>
#include <array>

class frmMain;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class WAVTYPE : public QDialog {
  Q_OBJECT
 public:
  explicit WAVTYPE(frmMain& f);

  // Frames: 0 sample size, 1 rate, 2 channels, 3 format (hidden).
  std::array<QGroupBox*, 4> Frame1{};
  // Choices by index: 0-2 sample size, 10-13 format, 20-23 rate, 30-31 channels; others null.
  std::array<QRadioButton*, 32> Option1{};
  std::array<QLabel*, 2> Label1{};  // 0 "録音可能時間", 1 the recordable time
  std::array<QPushButton*, 2> Command1{};  // 0 OK, 1 CANCEL

  void Form_Load();
  void Option1_Click(int index);
  void Command1_Click(int index);

 private:
  bool selected(int index) const;
  void select(int index);
  void enable(int index, bool on);
  int bitsOnScreen() const;
  int channelsOnScreen() const;
  int rateOnScreen() const;
  void showRecordableTime(int channels, int rate, int bits);

  frmMain& f_;
};
