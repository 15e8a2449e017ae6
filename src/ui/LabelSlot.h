// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The place in a layout of a label whose text changes often (the position, the free space while
// recording). A label's new text makes it ask its parent's layout to run again, and that layout
// asks the window's: a pass over every widget for each tick. The slot takes the label's place in
// the layout, holds the label over its whole area and passes a request up only when the label's
// size hints really changed, so a text that fits the width the label was fitted to repaints the
// label alone. The slot's hints are the label's, so the layout places it as it placed the label.
#include <QSize>
#include <QWidget>

class QLabel;

class LabelSlot : public QWidget {
  Q_OBJECT
 public:
  // Takes the label as its child; the label's size policy becomes the slot's.
  explicit LabelSlot(QLabel* label, QWidget* parent = nullptr);

  // The label's least width or its font was set: the layout reads the new hints now, not after
  // the label's request has come round.
  void hintsChanged();

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QLabel* label_;
  // The hints last passed up.
  QSize shownHint_;
  QSize shownMinimum_;
};
