#pragma once
// The program's own dialogs, values in and values out: the commands ask through this interface and
// the user interface shows the real dialogs. An empty result means the user cancelled.
#include <QString>
#include <optional>

// The direct input of both marks, in seconds: what the boxes show first, and what the user typed.
struct MarkInputValues {
  QString mark1;
  QString mark2;
};

class ProgramDialogs {
 public:
  virtual ~ProgramDialogs() = default;

  virtual std::optional<MarkInputValues> askMarks(const MarkInputValues& shown) = 0;
};
