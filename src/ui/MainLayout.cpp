// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MainLayout.h"

#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <algorithm>

void FitLabelToTexts(QLabel& label, const QStringList& texts) {
  int widest = 0;
  for (const QString& text : texts) widest = std::max(widest, label.fontMetrics().horizontalAdvance(text));
  // The text is drawn in the contents rectangle, less the label's margin on each side.
  const QMargins m = label.contentsMargins();
  label.setMinimumWidth(widest + m.left() + m.right() + 2 * label.frameWidth() + 2 * label.margin());
}

QSize LeastWindowSize(QMainWindow& window) {
  // The cached hints of every nested layout are dropped, since a row shown or hidden, a font or a
  // style changes them.
  if (QLayout* rows = window.centralWidget() ? window.centralWidget()->layout() : nullptr) rows->activate();
  QLayout* layout = window.layout();
  layout->invalidate();
  layout->activate();
  // The menu bar's own least width is one menu and its overflow button; its hint holds them all.
  return layout->totalMinimumSize().expandedTo({window.menuBar()->sizeHint().width(), 0});
}
