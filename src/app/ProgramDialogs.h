#pragma once
// The program's own dialogs, values in and values out: the commands ask through this interface and
// the user interface shows the real dialogs. An empty result means the user cancelled.
class ProgramDialogs {
 public:
  virtual ~ProgramDialogs() = default;
};
