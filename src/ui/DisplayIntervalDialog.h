// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The display interval dialog: the period of the status displays in seconds (at most
// kMaxDisplayIntervalSeconds), or "表示しない" for none. Opens on the current period; OK closes
// with it in milliseconds, CANCEL closes without one.
#include <QDialog>
#include <cstdint>

class Desktop;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

class DisplayIntervalDialog : public QDialog {
  Q_OBJECT
 public:
  // desktop beeps when a longer period is typed.
  DisplayIntervalDialog(int32_t currentMs, Desktop& desktop, QWidget* parent = nullptr);

  // The period OK accepted, in milliseconds.
  int32_t intervalMs() const { return intervalMs_; }
  void onOk();

  QCheckBox* noDisplayBox = nullptr;  // "表示しない"
  QGroupBox* intervalBox = nullptr;   // "表示間隔"
  QLineEdit* secondsEdit = nullptr;
  QPushButton* okButton = nullptr;
  QPushButton* cancelButton = nullptr;

 private:
  void load(int32_t ms);
  void onNoDisplayToggled();
  void onSecondsEdited();

  Desktop& desktop_;
  int32_t intervalMs_ = 0;
};
