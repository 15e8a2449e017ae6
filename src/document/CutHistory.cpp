// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/CutHistory.h"

#include <QCoreApplication>

// Keeps steps on two stacks with the newest at the back, so takes and pushes work there while
// dropOldest frees from the front. A take needs canUndo or canRedo to hold first, since back() on
// an empty deque is undefined.
void CutHistory::add(Step step) {
  redo_.clear();
  undo_.push_back(std::move(step));
}

CutHistory::Step CutHistory::takeUndo() {
  Step step = std::move(undo_.back());
  undo_.pop_back();
  return step;
}

CutHistory::Step CutHistory::takeRedo() {
  Step step = std::move(redo_.back());
  redo_.pop_back();
  return step;
}

bool CutHistory::dropOldest() {
  // With A and B to undo and C to redo, successive calls free A, B, then C, then return false.
  if (!undo_.empty()) {
    undo_.pop_front();
    return true;
  }
  // The step furthest from the file as it is: redoing it needs every later one redone first.
  if (!redo_.empty()) {
    redo_.pop_front();
    return true;
  }
  return false;
}

void CutHistory::clear() {
  undo_.clear();
  redo_.clear();
}

qint64 CutHistory::bytesKept() const {
  qint64 bytes = 0;
  // A step without a kept version counts as 0.
  for (const auto* list : {&undo_, &redo_})
    for (const Step& s : *list) bytes += s.other ? s.other->bytesKept() : 0;
  return bytes;
}

QString CutHistory::cutName(Cut cut) {
  switch (cut) {
    case Cut::BeforeMark1: return QCoreApplication::translate("CutHistory", "マーク1より前をカット");
    case Cut::AfterMark2: return QCoreApplication::translate("CutHistory", "マーク2より後をカット");
    case Cut::OutsideMarks: return QCoreApplication::translate("CutHistory", "マーク1より前とマーク2より後をカット");
  }
  return {};
}
