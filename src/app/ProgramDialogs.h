#pragma once
// The program's own dialogs, values in and values out: the commands ask through this interface and
// the user interface shows the real dialogs. An empty result means the user cancelled.
#include <cstdint>
#include <optional>

#include "recording/RecordingFormat.h"

class ProgramDialogs {
 public:
  virtual ~ProgramDialogs() = default;

  // Options > audio format: the format chosen; OK has confirmed it to the user.
  virtual std::optional<RecordingFormat> askAudioFormat(const AudioFormatRequest& request) = 0;
  // Options > record timer: the stop time in milliseconds, 0 for none.
  virtual std::optional<int32_t> askRecordTimer(int32_t currentMs) = 0;
  // Options > display interval: the period of the status displays in milliseconds, 0 for none.
  virtual std::optional<int32_t> askDisplayInterval(int32_t currentMs) = 0;
};
