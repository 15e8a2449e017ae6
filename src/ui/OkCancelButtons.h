// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The OK and CANCEL button pair that the recording dialogs share: "OK", the default button, runs
// the dialog's onOk; "CANCEL" rejects. The object names are the ones lookups know them by.
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

template <typename Dialog>
QHBoxLayout* MakeOkCancelButtons(Dialog* dialog, QPushButton*& ok, QPushButton*& cancel) {
  ok = new QPushButton(QStringLiteral("OK"), dialog);
  cancel = new QPushButton(QStringLiteral("CANCEL"), dialog);
  ok->setObjectName(QStringLiteral("Command1_0"));
  cancel->setObjectName(QStringLiteral("Command1_1"));
  ok->setAutoDefault(false);
  cancel->setAutoDefault(false);
  QObject::connect(ok, &QPushButton::clicked, dialog, [dialog] { dialog->onOk(); });
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  ok->setDefault(true);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(ok);
  row->addWidget(cancel);
  return row;
}
