// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ChoiceDelegate.h"

#include <QComboBox>
#include <QKeyEvent>
#include <algorithm>

ChoiceDelegate::ChoiceDelegate(QStringList choices, QString editorNamePrefix, QObject* parent)
    : QStyledItemDelegate(parent), choices_(std::move(choices)), editorNamePrefix_(std::move(editorNamePrefix)) {}

QWidget* ChoiceDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
  auto* box = new QComboBox(parent);
  box->setObjectName(editorNamePrefix_ + QString::number(index.row()));
  box->setAccessibleDescription(index.data(Qt::AccessibleDescriptionRole).toString());
  box->addItems(choices_);
  auto* self = const_cast<ChoiceDelegate*>(this);
  connect(box, &QComboBox::currentIndexChanged, self, [self, box] { emit self->commitData(box); });
  return box;
}

void ChoiceDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  auto* box = static_cast<QComboBox*>(editor);
  box->setCurrentIndex(std::max(0, box->findText(index.data().toString())));
}

void ChoiceDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  model->setData(index, static_cast<QComboBox*>(editor)->currentText());
}

bool ChoiceDelegate::eventFilter(QObject* editor, QEvent* event) {
  // An item view's editor takes Tab to move to the next cell, Escape to close and Return to
  // commit; this one is never closed and every change is in the cell already, so those keys are
  // left to the combo box and the dialog: the next widget, CANCEL, the default button.
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
    switch (static_cast<QKeyEvent*>(event)->key()) {
      case Qt::Key_Tab:
      case Qt::Key_Backtab:
      case Qt::Key_Escape:
      case Qt::Key_Return:
      case Qt::Key_Enter:
        return false;
      default:
        break;
    }
  }
  return QStyledItemDelegate::eventFilter(editor, event);
}
