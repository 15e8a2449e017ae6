#include "ui/LostTakesDialog.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/OkCancelButtons.h"

namespace {
// The choices in the order of LostTakeAction.
const QStringList kChoices{QStringLiteral("後で決める"), QStringLiteral("保存する"), QStringLiteral("開いて聴く"),
                           QStringLiteral("破棄する")};
}  // namespace

LostTakesDialog::LostTakesDialog(const std::vector<LostTakeRow>& rows, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmLostTakes"));
  setWindowTitle(QStringLiteral("中断された録音"));
  setModal(true);
  auto* text = new QLabel(QStringLiteral("前回、録音が途中で中断されました。各録音の扱いを選んでください。"), this);
  auto* table = new QTableWidget(static_cast<int>(rows.size()), 5, this);
  table->setObjectName(QStringLiteral("LostTakes"));
  table->setHorizontalHeaderLabels({QStringLiteral("開始日時"), QStringLiteral("長さ"), QStringLiteral("形式"),
                                    QStringLiteral("保存先"), QStringLiteral("扱い")});
  table->verticalHeader()->hide();
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const LostTakeRow& row = rows[static_cast<size_t>(r)];
    table->setItem(r, 0, new QTableWidgetItem(row.started));
    table->setItem(r, 1, new QTableWidgetItem(row.length));
    table->setItem(r, 2, new QTableWidgetItem(row.format));
    // The file the recording was meant for, which the save suggests; a long path shows its end.
    auto* target = new QTableWidgetItem(row.target.isEmpty() ? QStringLiteral("（不明）") : row.target);
    target->setToolTip(row.target);
    table->setItem(r, 3, target);
    auto* choice = new QComboBox(table);
    choice->setObjectName(QStringLiteral("Action_%1").arg(r));
    choice->addItems(kChoices);
    table->setCellWidget(r, 4, choice);
    choices_.push_back(choice);
  }
  table->setTextElideMode(Qt::ElideLeft);
  table->resizeColumnsToContents();
  table->setColumnWidth(3, std::min(table->columnWidth(3), table->fontMetrics().averageCharWidth() * 48));
  // As wide as its columns, so that the choices are not scrolled out of sight at the right.
  int width = 2 * table->frameWidth() + table->verticalScrollBar()->sizeHint().width();
  for (int c = 0; c < table->columnCount(); ++c) width += table->columnWidth(c);
  table->setMinimumWidth(width);
  table->setAccessibleName(QStringLiteral("中断された録音の一覧"));
  table->horizontalHeader()->setAccessibleName(QStringLiteral("列見出し"));
  table->verticalHeader()->setAccessibleName(QStringLiteral("行見出し"));
  // The table's corner button (Qt's, without a name of its own) selects every cell.
  for (QAbstractButton* corner : table->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
    corner->setAccessibleName(QStringLiteral("すべて選択"));
  if (!choices_.empty()) choices_.front()->setFocus();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  layout->addWidget(table);
  layout->addLayout(MakeOkCancelButtons(this, ok_, cancel_));
}

std::vector<LostTakeAction> LostTakesDialog::actions() const {
  std::vector<LostTakeAction> chosen;
  for (const QComboBox* choice : choices_) chosen.push_back(static_cast<LostTakeAction>(choice->currentIndex()));
  return chosen;
}
