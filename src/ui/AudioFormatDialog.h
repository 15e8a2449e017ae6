// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The audio format dialog: sample size (8, 16, 24 bits of PCM or 32-bit float), rate (8000 to
// 96000 Hz) and channel count of new recordings, with the time
// one could record in the format on screen. Opens on the current format; OK confirms the change
// to the user and closes with the format on screen, CANCEL closes without one.
#include <QDialog>
#include <functional>

#include "context/RecordingFormat.h"

class Dialogs;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class AudioFormatDialog : public QDialog {
  Q_OBJECT
 public:
  // The text of the time one could record in a format.
  using RecordableTime = std::function<QString(int channels, int rate, int bits)>;

  AudioFormatDialog(const RecordingFormat& current, RecordableTime recordableTime, Dialogs& dialogs,
                    QString messageTitle, QWidget* parent = nullptr);

  // The format on screen.
  RecordingFormat chosenFormat() const;
  void onOk();

  QGroupBox* sampleSizeBox = nullptr;
  QGroupBox* rateBox = nullptr;
  QGroupBox* channelsBox = nullptr;
  QGroupBox* formatBox = nullptr;  // hidden
  QRadioButton* bits4 = nullptr;   // hidden
  QRadioButton* bits8 = nullptr;
  QRadioButton* bits16 = nullptr;
  QRadioButton* bits24 = nullptr;
  QRadioButton* float32 = nullptr;  // 32-bit IEEE float
  QRadioButton* rate8000 = nullptr;
  QRadioButton* rate11025 = nullptr;
  QRadioButton* rate22050 = nullptr;
  QRadioButton* rate44100 = nullptr;
  QRadioButton* rate48000 = nullptr;
  QRadioButton* rate88200 = nullptr;
  QRadioButton* rate96000 = nullptr;
  QRadioButton* mono = nullptr;
  QRadioButton* stereo = nullptr;
  QRadioButton* pcm = nullptr;
  QRadioButton* msAdpcm = nullptr;
  QRadioButton* imaAdpcm = nullptr;
  QRadioButton* gsm610 = nullptr;
  QLabel* recordableTimeLabel = nullptr;
  QPushButton* okButton = nullptr;
  QPushButton* cancelButton = nullptr;

 private:
  void load(const RecordingFormat& format);
  void onChoiceClicked(QRadioButton* clicked);
  void showRecordableTime(int channels, int rate, int bits);

  RecordableTime recordableTime_;
  Dialogs& dialogs_;
  QString messageTitle_;
};
