// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's own dialogs on Qt widgets, shown through the modal-dialog service so that window
// tests can answer them.
#include "context/ProgramDialogs.h"

struct Services;

class QtProgramDialogs final : public ProgramDialogs {
 public:
  explicit QtProgramDialogs(Services& services) : services_(services) {}

  std::optional<MarkInputValues> askMarks(const MarkInputValues& shown) override;
  void showAbout(const AboutBoxTexts& texts) override;
  std::optional<RecordingFormat> askAudioFormat(const AudioFormatRequest& request) override;
  std::optional<RecordTimerValues> askRecordTimer(const RecordTimerValues& current, const QDateTime& now) override;
  std::optional<int32_t> askDisplayInterval(int32_t currentMs) override;
  std::optional<RecordStartValues> askRecordStart(const RecordStartValues& values) override;
  std::optional<DeviceDialogValues> askDevices(const DeviceDialogValues& values) override;
  void showWavProperties(const WavPropertyRows& rows) override;
  std::vector<LostTakeAction> askLostTakes(const std::vector<LostTakeRow>& rows) override;

 private:
  Services& services_;
};
