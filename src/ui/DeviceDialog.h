// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The input and output device dialog: a list of each direction, the system default first, the
// monitors of the outputs shown in the input list only on request. A test button plays a short
// tone on the chosen output, and a bar beside the input list shows the live level of the chosen
// input, so that the user sees which device hears them. OK closes with the choice.
#include <QDialog>
#include <memory>

#include "context/ProgramDialogs.h"

class AudioBackend;
class AudioStream;
class QCheckBox;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTimer;
class StreamClient;

class DeviceDialog : public QDialog {
  Q_OBJECT
 public:
  DeviceDialog(const DeviceDialogValues& values, AudioBackend& backend, QWidget* parent = nullptr);
  ~DeviceDialog() override;

  // The choice OK accepted.
  const DeviceDialogValues& values() const { return values_; }
  void onOk();
  void playTestTone();

  QListWidget* inputList = nullptr;
  QListWidget* outputList = nullptr;
  QCheckBox* monitorsBox = nullptr;  // "モニターも表示する"
  QProgressBar* inputLevel = nullptr;
  QPushButton* testButton = nullptr;
  QPushButton* okButton = nullptr;
  QPushButton* cancelButton = nullptr;

 private:
  void fillInputs();
  void listenToChosenInput();
  DeviceChoice chosen(QListWidget* list) const;

  DeviceDialogValues values_;
  AudioBackend& backend_;
  std::unique_ptr<StreamClient> levelClient_;
  std::unique_ptr<AudioStream> levelStream_;
  std::unique_ptr<StreamClient> toneClient_;
  std::unique_ptr<AudioStream> toneStream_;
  QTimer* levelTimer_ = nullptr;
};
