// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/DisplayIntervalDialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "context/Numbers.h"
#include "platform/Desktop.h"
#include "platform/DialogPlacement.h"
#include "recording/RecordingOptions.h"
#include "ui/OkCancelButtons.h"
#include "ui/SecondsField.h"

DisplayIntervalDialog::DisplayIntervalDialog(int32_t currentMs, Desktop& desktop, QWidget* parent)
    : QDialog(parent), desktop_(desktop) {
  setObjectName(QStringLiteral("INTERVAL"));
  setWindowTitle(tr("表示間隔設定"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);

  noDisplayBox = new QCheckBox(tr("表示しない"), this);
  noDisplayBox->setObjectName(QStringLiteral("Check1"));
  intervalBox = new QGroupBox(tr("表示間隔"), this);
  intervalBox->setObjectName(QStringLiteral("Frame1"));
  auto* row = new QHBoxLayout(intervalBox);
  secondsEdit = new QLineEdit(intervalBox);
  secondsEdit->setObjectName(QStringLiteral("Text1"));
  secondsEdit->setAlignment(Qt::AlignCenter);
  secondsEdit->setAccessibleName(tr("表示間隔（秒）"));
  row->addWidget(secondsEdit);
  row->addWidget(new QLabel(tr("秒"), intervalBox));

  // Changes made from code run the handlers as the user's do: the load and the cap rely on it.
  connect(noDisplayBox, &QCheckBox::toggled, this, [this] { onNoDisplayToggled(); });
  connect(secondsEdit, &QLineEdit::textChanged, this, [this] { onSecondsEdited(); });

  auto* column = new QVBoxLayout(this);
  column->addWidget(noDisplayBox);
  column->addWidget(intervalBox);
  column->addLayout(MakeOkCancelButtons(this, okButton, cancelButton));
  column->setSizeConstraint(QLayout::SetFixedSize);

  CentreOnOwnerWhenShown(*this);
  load(currentMs);
}

void DisplayIntervalDialog::load(int32_t ms) {
  secondsEdit->setText(SecondsTextFromMilliseconds(ms));
  if (ms == 0) {
    intervalBox->setEnabled(false);
    secondsEdit->setText(QStringLiteral("0"));
    noDisplayBox->setChecked(true);
  }
  // The focus starts on what is in effect: no displays, or the period.
  (ms == 0 ? static_cast<QWidget*>(noDisplayBox) : secondsEdit)->setFocus();
}

void DisplayIntervalDialog::onNoDisplayToggled() {
  if (noDisplayBox->isChecked()) {
    intervalBox->setEnabled(false);
  } else {
    intervalBox->setEnabled(true);
    secondsEdit->setText(ShortestDecimal(0.1));
  }
}

void DisplayIntervalDialog::onSecondsEdited() {
  // Setting the capped text runs this again, and then it passes.
  if (RoundHalfEven(LeadingNumber(secondsEdit->text(), true)) > kMaxDisplayIntervalSeconds) {
    desktop_.Beep();
    secondsEdit->setText(QString::number(kMaxDisplayIntervalSeconds));
  }
}

void DisplayIntervalDialog::onOk() {
  if (noDisplayBox->isChecked()) secondsEdit->setText(QStringLiteral("0"));
  // The text change caps the top; a negative period means no displays, as 0 does.
  intervalMs_ = static_cast<int32_t>(std::max<int64_t>(0, MillisecondsFromText(secondsEdit->text())));
  accept();
}
