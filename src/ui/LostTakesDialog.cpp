// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/LostTakesDialog.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/ChoiceDelegate.h"
#include "ui/OkCancelButtons.h"

namespace {
// The choices in the order of LostTakeAction.
const char* const kChoiceTexts[] = {QT_TRANSLATE_NOOP("LostTakesDialog", "後で決める"),
                                    QT_TRANSLATE_NOOP("LostTakesDialog", "保存する"),
                                    QT_TRANSLATE_NOOP("LostTakesDialog", "開いて聴く"),
                                    QT_TRANSLATE_NOOP("LostTakesDialog", "破棄する")};
QStringList Choices() {
  QStringList texts;
  for (const char* text : kChoiceTexts) texts << QCoreApplication::translate("LostTakesDialog", text);
  return texts;
}
constexpr int kChoiceColumn = 4;

// A cell that only shows: selectable, never edited.
QTableWidgetItem* Shown(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  return item;
}
}  // namespace

LostTakesDialog::LostTakesDialog(const std::vector<LostTakeRow>& rows, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmLostTakes"));
  setWindowTitle(QCoreApplication::translate("LostTakesDialog", "中断された録音"));
  setModal(true);
  auto* text = new QLabel(QCoreApplication::translate("LostTakesDialog", "前回、録音が途中で中断されました。各録音の扱いを選んでください。"), this);
  auto* table = new QTableWidget(static_cast<int>(rows.size()), 5, this);
  table_ = table;
  table->setObjectName(QStringLiteral("LostTakes"));
  table->setHorizontalHeaderLabels({QCoreApplication::translate("LostTakesDialog", "開始日時"),
                                    QCoreApplication::translate("LostTakesDialog", "長さ"),
                                    QCoreApplication::translate("LostTakesDialog", "形式"),
                                    QCoreApplication::translate("LostTakesDialog", "保存先"),
                                    QCoreApplication::translate("LostTakesDialog", "扱い")});
  table->verticalHeader()->hide();
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);  // the choices' editors are always open
  // Tab goes from one take's choice to the next, then on to OK, as between a dialog's own widgets;
  // the arrow keys move between the cells.
  table->setTabKeyNavigation(false);
  table->setItemDelegateForColumn(kChoiceColumn, new ChoiceDelegate(Choices(), QStringLiteral("Action_"), table));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const LostTakeRow& row = rows[static_cast<size_t>(r)];
    table->setItem(r, 0, Shown(row.started));
    table->setItem(r, 1, Shown(row.length));
    table->setItem(r, 2, Shown(row.format));
    // The file the recording was meant for, which the save suggests; a long path shows its end.
    QTableWidgetItem* target = Shown(row.target.isEmpty() ? QCoreApplication::translate("LostTakesDialog", "（不明）") : row.target);
    target->setToolTip(row.target);
    table->setItem(r, 3, target);
    auto* choice = new QTableWidgetItem(Choices().front());
    // What a reader says of the choice beside its value: which take's it is.
    choice->setData(Qt::AccessibleDescriptionRole, QCoreApplication::translate("LostTakesDialog", "%1 に始まった録音の扱い").arg(row.started));
    table->setItem(r, kChoiceColumn, choice);
  }
  // Each take's combo box, in the order of the rows for Tab (each opened goes right after the table).
  for (int r = table->rowCount() - 1; r >= 0; --r) table->openPersistentEditor(table->item(r, kChoiceColumn));
  connect(table, &QTableWidget::itemChanged, this, &LostTakesDialog::announce);
  table->setTextElideMode(Qt::ElideLeft);
  table->resizeColumnsToContents();
  table->setColumnWidth(3, std::min(table->columnWidth(3), table->fontMetrics().averageCharWidth() * 48));
  // As wide as its columns, so that the choices are not scrolled out of sight at the right.
  int width = 2 * table->frameWidth() + table->verticalScrollBar()->sizeHint().width();
  for (int c = 0; c < table->columnCount(); ++c) width += table->columnWidth(c);
  table->setMinimumWidth(width);
  table->setAccessibleName(QCoreApplication::translate("LostTakesDialog", "中断された録音の一覧"));
  table->horizontalHeader()->setAccessibleName(QCoreApplication::translate("LostTakesDialog", "列見出し"));
  table->verticalHeader()->setAccessibleName(QCoreApplication::translate("LostTakesDialog", "行見出し"));
  // The table's corner button (Qt's, without a name of its own) selects every cell.
  for (QAbstractButton* corner : table->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
    corner->setAccessibleName(QCoreApplication::translate("LostTakesDialog", "すべて選択"));
  if (!rows.empty()) {
    table->setCurrentCell(0, kChoiceColumn);
    table->cellWidget(0, kChoiceColumn)->setFocus();
  }
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  layout->addWidget(table);
  layout->addLayout(MakeOkCancelButtons(this, ok_, cancel_));
}

void LostTakesDialog::announce(QTableWidgetItem* item) {
  // The item view tells a reader of a changed cell nothing of its own: its new name is sent here.
  if (item->column() != kChoiceColumn) return;
  QAccessibleInterface* view = QAccessible::queryAccessibleInterface(table_);
  QAccessibleTableInterface* cells = view ? view->tableInterface() : nullptr;
  QAccessibleInterface* cell = cells ? cells->cellAt(item->row(), item->column()) : nullptr;
  if (!cell) return;
  QAccessibleEvent changed(cell, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&changed);
}

std::vector<LostTakeAction> LostTakesDialog::actions() const {
  std::vector<LostTakeAction> chosen;
  for (int r = 0; r < table_->rowCount(); ++r) {
    const qsizetype i = Choices().indexOf(table_->item(r, kChoiceColumn)->text());
    chosen.push_back(i < 0 ? LostTakeAction::Keep : static_cast<LostTakeAction>(i));
  }
  return chosen;
}
