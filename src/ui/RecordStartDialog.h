// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Options > 録音の開始: how a new recording begins. Pre-record keeps the seconds heard before
// Record; the level trigger lets Record wait for the input to reach a level, and may pause the
// recording after seconds of silence and go on at the next sound. Opens on the values in effect;
// OK closes with the values shown, CANCEL without.
#include <QDialog>

#include "context/ProgramDialogs.h"

class QCheckBox;
class QSpinBox;
class QPushButton;

class RecordStartDialog : public QDialog {
  Q_OBJECT
 public:
  explicit RecordStartDialog(const RecordStartValues& values, QWidget* parent = nullptr);

  RecordStartValues values() const;  // what the dialog shows
  void onOk() { accept(); }

  QCheckBox* preRecordBox = nullptr;
  QSpinBox* preRecordSeconds = nullptr;
  QCheckBox* triggerBox = nullptr;
  QSpinBox* levelDb = nullptr;
  QCheckBox* pauseBox = nullptr;
  QSpinBox* pauseSeconds = nullptr;
  QPushButton* okButton = nullptr;
  QPushButton* cancelButton = nullptr;

 private:
  void enableFields();
};
