// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The record timer dialog: how long the Record button's recording lasts, and when the next
// prepared recording starts by itself; "設定しない" for neither.
//
// Timer Mode 1 chooses between the start timer (a start date and time, with a length or, at 0,
// until stopped) and the stop timer (a length alone). Timer Mode 2 chooses how the length is
// given: in seconds, or, with the start timer, as the clock time at which the recording ends.
// OK closes with the values (a length out of range, an end not after the start or a start that
// has passed is refused with a message and the dialog stays open); CANCEL closes without.
#include <QDateTime>
#include <QDialog>
#include <cstdint>

#include "context/ProgramDialogs.h"

class Dialogs;
class QCheckBox;
class QDateTimeEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class RecordTimerDialog : public QDialog {
  Q_OBJECT
 public:
  // now: the clock's time, which a start time must lie after.
  RecordTimerDialog(const RecordTimerValues& current, const QDateTime& now, Dialogs& dialogs, QString messageTitle,
                    QWidget* parent = nullptr);

  // The values OK accepted.
  RecordTimerValues chosen() const { return chosen_; }
  // The length OK accepted, in milliseconds.
  int32_t timerMs() const { return chosen_.lengthMs; }
  void onOk();

  QCheckBox* noTimerBox = nullptr;  // "設定しない"
  QGroupBox* mode1Box = nullptr;    // " Timer Mode 1 "
  QGroupBox* mode2Box = nullptr;    // " Timer Mode 2 "
  QGroupBox* startBox = nullptr;    // "開始時刻"
  QGroupBox* durationBox = nullptr;  // "録音時間"
  QRadioButton* startTimerButton = nullptr;
  QRadioButton* stopTimerButton = nullptr;
  QRadioButton* clockTimeButton = nullptr;
  QRadioButton* secondsButton = nullptr;
  QDateTimeEdit* startEdit = nullptr;
  QLineEdit* secondsEdit = nullptr;
  QDateTimeEdit* endEdit = nullptr;
  QPushButton* okButton = nullptr;
  QPushButton* cancelButton = nullptr;

 private:
  void load(const RecordTimerValues& values);
  // Enables what the tick box and the two modes leave in use.
  void updateEnabled();
  void refuse(const QString& text, QWidget* focus);

  Dialogs& dialogs_;
  QString messageTitle_;
  QDateTime now_;
  RecordTimerValues chosen_;
};
