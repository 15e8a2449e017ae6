// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The cuts made to the open file that can be taken back, and those taken back that can be made
// again. Each step holds the version of the file that is not on disk now (KeptVersion: the file
// before the cut while the step can be undone, the file after it once undone) and the marks of
// both sides, so that undo and redo restore the file and the marks together.
#include <QString>
#include <array>
#include <deque>
#include <memory>

#include "document/Mark.h"
#include "engine/KeptVersion.h"

class CutHistory {
 public:
  enum class Cut { BeforeMark1, AfterMark2, OutsideMarks };
  struct Step {
    Cut cut = Cut::BeforeMark1;
    std::array<Mark, 2> marksBefore;  // mark 1, mark 2 before the cut
    std::array<Mark, 2> marksAfter;   // and after it
    std::unique_ptr<KeptVersion> other;  // the side of the step that is not on disk
  };

  // A cut just made: the steps taken back can no longer be made again.
  void add(Step step);
  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }
  const Step& nextUndo() const { return undo_.back(); }
  const Step& nextRedo() const { return redo_.back(); }
  // The step to put back, taken off its list; once put back it goes on the other list, and where
  // that failed, back on its own.
  Step takeUndo();
  Step takeRedo();
  void pushRedo(Step step) { redo_.push_back(std::move(step)); }
  void pushUndo(Step step) { undo_.push_back(std::move(step)); }
  // Frees the oldest step's data (the first cut still to be undone, else the last one undone);
  // false when there is none.
  bool dropOldest();
  // Frees every step's data: the file was closed, another opened, or its content saved otherwise.
  void clear();
  qint64 bytesKept() const;

  // What undo and redo would do, for their menu items.
  static QString cutName(Cut cut);

 private:
  std::deque<Step> undo_;  // oldest first
  std::deque<Step> redo_;  // the next to redo last
};
