/*
 * The status display period is edited here as seconds in a text field and kept in the program
 * state as whole milliseconds. The constructor builds the widgets, connects the handlers and only
 * then loads the state. While the text changes, its handler holds it to the maximum; the
 * conversion to milliseconds waits until OK, and CANCEL leaves the state alone.
 */
#include "record/INTERVAL.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "app/Numbers.h"
#include "app/frmMain.h"
#include "platform/DialogPlacement.h"
#include "record/OkCancelButtons.h"
#include "platform/Desktop.h"
#include "record/SecondsField.h"

INTERVAL::INTERVAL(frmMain& f) : QDialog(&f), f_(f) {
  setObjectName(QStringLiteral("INTERVAL"));
  setWindowTitle(QStringLiteral("表示間隔設定"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);

  Check1 = new QCheckBox(QStringLiteral("表示しない"), this);
  Check1->setObjectName(QStringLiteral("Check1"));
  Frame1 = new QGroupBox(QStringLiteral("表示間隔"), this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  auto* row = new QHBoxLayout(Frame1);
  Text1 = new QLineEdit(Frame1);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setAlignment(Qt::AlignCenter);
  row->addWidget(Text1);
  row->addWidget(new QLabel(QStringLiteral("秒"), Frame1));

  // Changes made from code run the handlers as the user's do: the load and the cap rely on it.
  connect(Check1, &QCheckBox::toggled, this, [this] { Check1_Click(); });
  connect(Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });

  auto* column = new QVBoxLayout(this);
  column->addWidget(Check1);
  column->addWidget(Frame1);
  column->addLayout(MakeOkCancelButtons(this, Command1));
  column->setSizeConstraint(QLayout::SetFixedSize);

  CentreOnOwnerWhenShown(*this);
  Form_Load();
}

void INTERVAL::Form_Load() {
  Text1->setText(SecondsTextFromMilliseconds(f_.state.Interval));
  if (f_.state.Interval == 0) {
    Frame1->setEnabled(false);
    Text1->setText(QStringLiteral("0"));
    // Ticking emits toggled, so Check1_Click runs here. For a nonzero interval the box stays
    // unticked, no signal comes, and the loaded text is kept.
    Check1->setChecked(true);
  }
}

void INTERVAL::Check1_Click() {
  if (Check1->isChecked()) {
    Frame1->setEnabled(false);
  } else {
    Frame1->setEnabled(true);
    // Unticking starts again from 0.1 seconds whatever the field held, since a leftover 0 would
    // still mean no displays.
    Text1->setText(ShortestDecimal(0.1));
  }
}

// The rounded value is compared, so 65.4 counts as 65 and stays, while 65.5 rounds to 66 and is
// replaced.
void INTERVAL::Text1_Change() {
  // Setting the capped text runs this again, and then it passes.
  if (RoundHalfEven(LeadingNumber(Text1->text(), true)) > kMaxSeconds) {
    f_.services.desktop.Beep();
    Text1->setText(QString::number(kMaxSeconds));
  }
}

void INTERVAL::Command1_Click(int index) {
  if (index != 0) {
    reject();
    return;
  }
  // The disabled field may still hold an earlier period, so a ticked box overrides it before the
  // conversion.
  if (Check1->isChecked()) Text1->setText(QStringLiteral("0"));
  // The text change caps the top; a negative period means no displays, as 0 does.
  f_.state.Interval = static_cast<int32_t>(std::max<int64_t>(0, MillisecondsFromText(Text1->text())));
  accept();
}
