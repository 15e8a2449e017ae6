// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/Document.h"

// Stores the file's state and emits a signal after each stored change, so a slot that reads back
// finds the new value. Opening a file resets the rest through the same setters.
Document::Document(QObject* parent) : QObject(parent) {}

Mark Document::mark(int index) const { return index == 1 || index == 2 ? marks_[index - 1] : Mark(); }

void Document::open(const QString& path) {
  history_.clear();
  path_ = path;
  // Slots called directly here see the new path and an empty history, but still the previous marks
  // and unsaved flag.
  emit pathChanged(path_);
  clearMarks();
  chosenMark_ = 0;
  setUnsaved(false);
}

void Document::setPath(const QString& path) {
  path_ = path;
  emit pathChanged(path_);
}

void Document::setMark(int index, Mark mark, MarkOrigin origin) {
  if (index != 1 && index != 2) return;
  marks_[index - 1] = mark;
  emit marksChanged(index, origin);
}

void Document::clearMarks() {
  for (int i : {1, 2}) setMark(i, Mark());
}

void Document::setUnsaved(bool unsaved) {
  // A repeated value emits nothing, unlike setMark and setRecordingUnderWay.
  if (unsaved_ == unsaved) return;
  unsaved_ = unsaved;
  emit unsavedChanged(unsaved_);
}

void Document::setRecordingUnderWay(bool underWay) {
  recordingUnderWay_ = underWay;
  // Emitted also when unchanged: the slider follows it whatever else has set it meanwhile.
  emit recordingUnderWayChanged(recordingUnderWay_);
}
