#pragma once
// The OK and CANCEL button pair that the recording dialogs share: Command1(0) "OK", the default
// button, and Command1(1) "CANCEL", both sent to one click handler with their index.
#include <QHBoxLayout>
#include <QPushButton>
#include <array>

template <typename Dialog>
QHBoxLayout* MakeOkCancelButtons(Dialog* dialog, std::array<QPushButton*, 2>& buttons) {
  buttons[0] = new QPushButton(QStringLiteral("OK"), dialog);
  buttons[1] = new QPushButton(QStringLiteral("CANCEL"), dialog);
  for (int i = 0; i < 2; ++i) {
    buttons[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
    buttons[i]->setAutoDefault(false);
    QObject::connect(buttons[i], &QPushButton::clicked, dialog, [dialog, i] { dialog->Command1_Click(i); });
  }
  buttons[0]->setDefault(true);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(buttons[0]);
  row->addWidget(buttons[1]);
  return row;
}
