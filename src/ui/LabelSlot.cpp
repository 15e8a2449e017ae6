// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/LabelSlot.h"

#include <QEvent>
#include <QLabel>

LabelSlot::LabelSlot(QLabel* label, QWidget* parent) : QWidget(parent), label_(label) {
  label_->setParent(this);
  label_->show();  // a widget given a new parent is hidden until shown
  setSizePolicy(label_->sizePolicy());
  shownHint_ = sizeHint();
  shownMinimum_ = minimumSizeHint();
}

void LabelSlot::hintsChanged() {
  shownHint_ = sizeHint();
  shownMinimum_ = minimumSizeHint();
  updateGeometry();
}

// What a layout would take for the label itself: its hint no smaller than its least size, and its
// least size where it sets one, else its least hint; both within its greatest size.
QSize LabelSlot::sizeHint() const {
  return label_->sizeHint().expandedTo(minimumSizeHint()).boundedTo(label_->maximumSize());
}
QSize LabelSlot::minimumSizeHint() const {
  QSize least = label_->minimumSizeHint();
  if (label_->minimumWidth() > 0) least.setWidth(label_->minimumWidth());
  if (label_->minimumHeight() > 0) least.setHeight(label_->minimumHeight());
  return least.boundedTo(label_->maximumSize());
}

bool LabelSlot::event(QEvent* event) {
  // The label posts this to the slot (its parent without a layout) when its text, font or style
  // changed; the layout above hears of it only if the hints it reads differ.
  if (event->type() == QEvent::LayoutRequest) {
    const QSize hint = sizeHint();
    const QSize least = minimumSizeHint();
    if (hint != shownHint_ || least != shownMinimum_) {
      shownHint_ = hint;
      shownMinimum_ = least;
      updateGeometry();
    }
    return true;
  }
  return QWidget::event(event);
}

void LabelSlot::resizeEvent(QResizeEvent* event) {
  label_->setGeometry(rect());
  QWidget::resizeEvent(event);
}
