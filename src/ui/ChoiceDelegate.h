// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A table column whose cells each hold one of a fixed list of choices. The cell's own text is the
// choice, so that a screen reader reads it as the cell; a combo box, opened as the cell's
// persistent editor, given the object name prefix + row and the cell's accessible description,
// shows it and writes every change back into the cell at once. The editor's keys are a combo
// box's: Tab, Escape and Return go on to the dialog as from any other of its widgets.
#include <QStringList>
#include <QStyledItemDelegate>

class ChoiceDelegate final : public QStyledItemDelegate {
 public:
  ChoiceDelegate(QStringList choices, QString editorNamePrefix, QObject* parent);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

 protected:
  bool eventFilter(QObject* editor, QEvent* event) override;

 private:
  QStringList choices_;
  QString editorNamePrefix_;
};
