/*
 * Lets the user type both marks in seconds. The constructor builds the widgets and fills the boxes
 * from the owner's marks; the OK handler turns each text into milliseconds, writes it straight
 * into the owner's state and mark menu caption, and then accepts. Cancelling writes nothing, so
 * the marks keep their values.
 */
#include "edit/MarkInput.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Numbers.h"
#include "app/frmMain.h"
#include "edit/Marks.h"
#include "platform/DialogPlacement.h"

MarkInput::MarkInput(frmMain& owner)
    : QDialog(&owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      owner_(owner) {
  setObjectName(QStringLiteral("MarkInput"));
  setWindowTitle(QStringLiteral("マーク番号選択"));
  setModal(true);

  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  auto* grid = new QGridLayout;
  // Rows count from 0 but the boxes from 1, so that Text1[i] belongs to Marks[i]; Text1[0] stays
  // null and must not be used.
  for (int i = 0; i < 2; ++i) {
    Label2[i] = new QLabel(i == 0 ? QStringLiteral("マーク１") : QStringLiteral("マーク２"), this);
    Label2[i]->setObjectName(QStringLiteral("Label2_%1").arg(i));
    Text1[i + 1] = new QLineEdit(this);
    Text1[i + 1]->setObjectName(QStringLiteral("Text1_%1").arg(i + 1));
    Label2[i]->setBuddy(Text1[i + 1]);
    grid->addWidget(Label2[i], i, 0);
    grid->addWidget(Text1[i + 1], i, 1);
  }
  cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
  cmdOk->setObjectName(QStringLiteral("cmdOk"));
  cmdOk->setDefault(true);
  cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdOk);
  buttons->addWidget(cmdCancel);
  auto* column = new QVBoxLayout(this);
  column->addWidget(Label1);
  column->addLayout(grid);
  column->addLayout(buttons);
  // A fixed border: the dialog keeps the size its contents need.
  column->setSizeConstraint(QLayout::SetFixedSize);

  connect(cmdOk, &QPushButton::clicked, this, &MarkInput::cmdOk_Click);
  // Esc rejects a QDialog, as the cancel button does.
  connect(cmdCancel, &QPushButton::clicked, this, &MarkInput::cmdCancel_Click);
  CentreOnOwnerWhenShown(*this);
  // Comes last because it writes into the label and boxes created above.
  Form_Load();
}

void MarkInput::Form_Load() {
  Label1->setText(QStringLiteral("マーク位置を入力して下さい。\n秒単位で指定してください。\n小数点以下第3位まで指定出来ます。"));
  setWindowTitle(QStringLiteral("ﾏｰｸ直接入力"));
  Text1[1]->setText(MarkSecondsText(owner_.state.Marks[1]));
  Text1[2]->setText(MarkSecondsText(owner_.state.Marks[2]));
}

void MarkInput::cmdOk_Click() {
  for (int i = 1; i <= 2; ++i) {
    // 12.345 typed becomes about 12345 ms. It is stored as a double, fraction included, which is
    // how ShiftedBack in the cutting code tells a typed mark from a taken one.
    const double ms = LeadingNumber(Text1[i]->text(), /*skipBlanks=*/true) * 1000.0;
    owner_.state.Marks[i] = ms;
    owner_.mnuEditMark[i]->setText(QStringLiteral("ﾏｰｸ&%1  ").arg(i) + MarkSecondsText(owner_.state.Marks[i]));
  }
  accept();
}

void MarkInput::cmdCancel_Click() { reject(); }
