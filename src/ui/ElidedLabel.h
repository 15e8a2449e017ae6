// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A one-line label that never clips its text: a text wider than the label is drawn cut at its end
// with an ellipsis, and the whole text shows as the label's tooltip. text() stays the whole text,
// so the commands that read a label's caption are not affected.
#include <QLabel>

class ElidedLabel : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;

  // The text as drawn: the whole text when it fits, else its start and an ellipsis.
  QString shownText() const;
  // Lets a layout give the label less room than its whole text needs.
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;
};
