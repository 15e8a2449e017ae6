#include "ui/RecordTimerDialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <limits>

#include "platform/DialogPlacement.h"
#include "platform/Dialogs.h"
#include "ui/OkCancelButtons.h"
#include "ui/SecondsField.h"

RecordTimerDialog::RecordTimerDialog(int32_t currentMs, Dialogs& dialogs, QString messageTitle, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), messageTitle_(std::move(messageTitle)) {
  setObjectName(QStringLiteral("REC_TIMER"));
  setWindowTitle(tr("録音タイマー設定"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);

  noTimerBox = new QCheckBox(tr("設定しない"), this);
  noTimerBox->setObjectName(QStringLiteral("Check1"));

  auto frame = [this](int i, const QString& caption) {
    auto* box = new QGroupBox(caption, this);
    box->setObjectName(QStringLiteral("Frame1_%1").arg(i));
    return box;
  };
  auto option = [](int i, const QString& caption, QGroupBox* box, QHBoxLayout* row) {
    auto* button = new QRadioButton(caption, box);
    button->setObjectName(QStringLiteral("Option1_%1").arg(i));
    row->addWidget(button);
    return button;
  };
  mode1Box = frame(0, QStringLiteral(" Timer Mode 1 "));
  auto* mode1 = new QHBoxLayout(mode1Box);
  startTimerButton = option(0, tr("開始タイマー"), mode1Box, mode1);
  stopTimerButton = option(1, tr("終了タイマー"), mode1Box, mode1);
  mode2Box = frame(1, QStringLiteral(" Timer Mode 2 "));
  auto* mode2 = new QHBoxLayout(mode2Box);
  secondsButton = option(3, tr("秒数設定"), mode2Box, mode2);
  clockTimeButton = option(2, tr("時刻設定"), mode2Box, mode2);
  startTimerButton->setEnabled(false);
  stopTimerButton->setChecked(true);
  clockTimeButton->setEnabled(false);
  secondsButton->setChecked(true);

  durationBox = frame(2, tr("録音時間"));
  auto* timeRow = new QHBoxLayout(durationBox);
  secondsEdit = new QLineEdit(durationBox);
  secondsEdit->setObjectName(QStringLiteral("Text1"));
  secondsEdit->setAlignment(Qt::AlignCenter);
  secondsEdit->setAccessibleName(tr("録音時間（秒）"));
  timeRow->addWidget(secondsEdit);
  timeRow->addWidget(new QLabel(tr("秒"), durationBox));

  // Ticking from code counts as a click too, as the load relies on.
  connect(noTimerBox, &QCheckBox::toggled, this, [this] { onNoTimerToggled(); });

  auto* column = new QVBoxLayout(this);
  column->addWidget(noTimerBox);
  for (QGroupBox* g : {mode1Box, mode2Box, durationBox}) column->addWidget(g);
  column->addLayout(MakeOkCancelButtons(this, okButton, cancelButton));
  column->setSizeConstraint(QLayout::SetFixedSize);

  CentreOnOwnerWhenShown(*this);
  load(currentMs);
}

void RecordTimerDialog::load(int32_t ms) {
  secondsEdit->setText(SecondsTextFromMilliseconds(ms));
  if (ms == 0) {
    mode1Box->setEnabled(false);
    secondsEdit->setText(QStringLiteral("0"));
    noTimerBox->setChecked(true);
  }
  // The focus starts on what is in effect: no timer, or the time.
  (ms == 0 ? static_cast<QWidget*>(noTimerBox) : secondsEdit)->setFocus();
}

void RecordTimerDialog::onNoTimerToggled() { durationBox->setEnabled(!noTimerBox->isChecked()); }

void RecordTimerDialog::onOk() {
  if (noTimerBox->isChecked()) secondsEdit->setText(QStringLiteral("0"));
  const int64_t ms = MillisecondsFromText(secondsEdit->text());
  // The timer is a stop position in 32-bit milliseconds; a negative one would stop nothing.
  if (ms < 0 || ms > std::numeric_limits<int32_t>::max()) {
    dialogs_.message({messageTitle_, tr("録音時間は0から2147483.647秒までの数値で指定してください。"),
                      MsgIcon::Warning, MsgButtons::Ok, MsgResult::Ok});
    secondsEdit->setFocus();
    return;
  }
  timerMs_ = static_cast<int32_t>(ms);
  accept();
}
