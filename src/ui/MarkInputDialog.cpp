// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MarkInputDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/DialogPlacement.h"

// Asks for two mark positions in a modal dialog. The constructor fills both fields from the given
// texts, and values() reads them back. Ok and Cancel only close the dialog with a different
// result, so a caller must look at that result before using the values.
MarkInputDialog::MarkInputDialog(const MarkInputValues& shown, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("MarkInput"));
  setWindowTitle(tr("ﾏｰｸ直接入力"));
  setModal(true);

  instruction_ = new QLabel(
      tr("マーク位置を入力して下さい。\n秒単位で指定してください。\n小数点以下第3位まで指定出来ます。"), this);
  instruction_->setObjectName(QStringLiteral("Label1"));
  // Created without a parent; column takes ownership in addLayout() below.
  auto* grid = new QGridLayout;
  const QString captions[] = {tr("マーク１"), tr("マーク２")};
  const QString texts[] = {shown.mark1, shown.mark2};
  // Points at the members themselves, so the loop sets them; captions, texts and edits must keep
  // the same order.
  QLineEdit** edits[] = {&mark1Edit_, &mark2Edit_};
  for (int i = 0; i < 2; ++i) {
    auto* label = new QLabel(captions[i], this);
    // Captions count from 0 but fields from 1: mark 1 has Label2_0 and Text1_1.
    label->setObjectName(QStringLiteral("Label2_%1").arg(i));
    *edits[i] = new QLineEdit(texts[i], this);
    (*edits[i])->setObjectName(QStringLiteral("Text1_%1").arg(i + 1));
    label->setBuddy(*edits[i]);
    grid->addWidget(label, i, 0);
    grid->addWidget(*edits[i], i, 1);
  }
  okButton_ = new QPushButton(QStringLiteral("&Ok"), this);
  okButton_->setObjectName(QStringLiteral("cmdOk"));
  // Enter in either field presses Ok.
  okButton_->setDefault(true);
  cancelButton_ = new QPushButton(QStringLiteral("&Cancel"), this);
  cancelButton_->setObjectName(QStringLiteral("cmdCancel"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(okButton_);
  buttons->addWidget(cancelButton_);
  auto* column = new QVBoxLayout(this);
  column->addWidget(instruction_);
  column->addLayout(grid);
  column->addLayout(buttons);
  // A fixed border: the dialog keeps the size its contents need.
  column->setSizeConstraint(QLayout::SetFixedSize);

  connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
  mark1Edit_->setFocus();
  // Esc rejects a QDialog, as the cancel button does.
  connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
  CentreOnOwnerWhenShown(*this);
}

// Returns the raw text, unparsed and possibly empty, even after a cancel.
MarkInputValues MarkInputDialog::values() const { return {mark1Edit_->text(), mark2Edit_->text()}; }
