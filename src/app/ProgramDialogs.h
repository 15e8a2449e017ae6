#pragma once
// The program's own dialogs, values in and values out: the commands ask through this interface and
// the user interface shows the real dialogs. An empty result means the user cancelled.
struct WavPropertyRows;

class ProgramDialogs {
 public:
  virtual ~ProgramDialogs() = default;

  // File > プロパティ: shows the rows about one WAV file until the user closes the dialog.
  virtual void showWavProperties(const WavPropertyRows& rows) = 0;
};
