#pragma once
// The record timer dialog: a stop time in seconds, or "設定しない" for none. Opens on the current
// time; OK closes with the time in milliseconds (a time out of range is refused with a message and
// the dialog stays open), CANCEL closes without one.
#include <QDialog>
#include <cstdint>

class Dialogs;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class RecordTimerDialog : public QDialog {
  Q_OBJECT
 public:
  RecordTimerDialog(int32_t currentMs, Dialogs& dialogs, QString messageTitle, QWidget* parent = nullptr);

  // The time OK accepted, in milliseconds.
  int32_t timerMs() const { return timerMs_; }
  void onOk();

  QCheckBox* noTimerBox = nullptr;  // "設定しない"
  QGroupBox* mode1Box = nullptr;    // " Timer Mode 1 "
  QGroupBox* mode2Box = nullptr;    // " Timer Mode 2 "
  QGroupBox* durationBox = nullptr;  // "録音時間"
  // The one mode there is: a stop timer in seconds; the others are shown disabled or unchosen.
  QRadioButton* startTimerButton = nullptr;
  QRadioButton* stopTimerButton = nullptr;
  QRadioButton* clockTimeButton = nullptr;
  QRadioButton* secondsButton = nullptr;
  QLineEdit* secondsEdit = nullptr;
  QPushButton* okButton = nullptr;
  QPushButton* cancelButton = nullptr;

 private:
  void load(int32_t ms);
  void onNoTimerToggled();

  Dialogs& dialogs_;
  QString messageTitle_;
  int32_t timerMs_ = 0;
};
