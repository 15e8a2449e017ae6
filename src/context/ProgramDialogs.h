// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's own dialogs, values in and values out: the commands ask through this interface and
// the user interface shows the real dialogs. An empty result means the user cancelled.
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "context/AudioDevices.h"
#include "context/RecordingFormat.h"

// The direct input of both marks, in seconds: what the boxes show first, and what the user typed.
struct MarkInputValues {
  QString mark1;
  QString mark2;
};

// What the About box shows, and what its inquiry button copies.
struct AboutBoxTexts {
  QString windowTitle;   // "<file description>について"
  QString comments;
  QString productName;
  QString version;       // "Ver 1.56"
  QString revision;      // "Revision=0063", shown on a double-click on the version
  QString maker;         // maker, support address and the licence, one line each
  QString inquiryForm;   // put on the clipboard on request
  QString messageTitle;  // the title of the boxes the About box shows
};

// Options > 入出力デバイス: the listed devices of each direction (monitors included; the dialog
// shows them only on request) and the choice in effect, an empty name for the default.
struct DeviceDialogValues {
  std::vector<AudioDevice> inputs;
  std::vector<AudioDevice> outputs;
  DeviceChoice input;
  DeviceChoice output;
};

// Options > 録音の開始: how a new recording begins. Seconds and dBFS, as the user gives them.
struct RecordStartValues {
  static constexpr int kMaxPreRecordSeconds = 30;
  static constexpr int kMaxPauseSeconds = 60;
  static constexpr int kLowestLevelDb = -60;
  bool preRecord = false;
  int preRecordSeconds = 5;  // 1 to kMaxPreRecordSeconds
  bool trigger = false;      // Record waits for the input to reach levelDb
  int levelDb = -30;         // kLowestLevelDb to -1
  bool pauseOnSilence = false;
  int pauseSeconds = 3;      // 1 to kMaxPauseSeconds
  bool operator==(const RecordStartValues&) const = default;
};

struct WavPropertyRows;

// One recording a recording process left behind, as the recovery dialog lists it.
struct LostTakeRow {
  QString started;  // the file's time
  QString length;   // empty for a take without sound
  QString format;
  QString target;   // the file the recording was meant for; empty when not known
};
// What the user does with a lost take: nothing for now, save it, open it to listen, or discard it.
enum class LostTakeAction { Keep, Save, Open, Discard };

// The record timer: how long the Record button's recording lasts (0 for as long as it runs) and
// the local time at which the next prepared recording starts by itself (invalid for none).
struct RecordTimerValues {
  int32_t lengthMs = 0;
  QDateTime start;
};

class ProgramDialogs {
 public:
  virtual ~ProgramDialogs() = default;

  virtual std::optional<MarkInputValues> askMarks(const MarkInputValues& shown) = 0;

  // Shows the About box until the user closes it.
  virtual void showAbout(const AboutBoxTexts& texts) = 0;

  // Options > audio format: the format chosen; OK has confirmed it to the user.
  virtual std::optional<RecordingFormat> askAudioFormat(const AudioFormatRequest& request) = 0;
  // Options > record timer: the length and the start time; now is the clock's time, which a new
  // start time must lie after.
  virtual std::optional<RecordTimerValues> askRecordTimer(const RecordTimerValues& current, const QDateTime& now) = 0;
  // Options > display interval: the period of the status displays in milliseconds, 0 for none.
  virtual std::optional<int32_t> askDisplayInterval(int32_t currentMs) = 0;

  // Options > 録音の開始: the values chosen.
  virtual std::optional<RecordStartValues> askRecordStart(const RecordStartValues& values) = 0;

  // Options > 入出力デバイス: the input and output chosen (values.input and values.output of the
  // result); the dialog's test tone and input level use the sound system meanwhile.
  virtual std::optional<DeviceDialogValues> askDevices(const DeviceDialogValues& values) = 0;

  // File > プロパティ: shows the rows about one WAV file until the user closes the dialog.
  virtual void showWavProperties(const WavPropertyRows& rows) = 0;

  // At start-up: the takes found after a crash, one action for each (all Keep when cancelled).
  virtual std::vector<LostTakeAction> askLostTakes(const std::vector<LostTakeRow>& rows) = 0;
};
