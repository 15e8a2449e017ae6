/*
 * The length of a recording is edited here in seconds and kept in the program state as
 * milliseconds, with 0 for no timer. The constructor creates the frames and buttons, connects the
 * check box and then loads the state, so the connection is in place when the load ticks the box.
 * OK converts the text and checks its range before it stores anything; the radio buttons have no
 * part in the result.
 */
#include "record/REC_TIMER.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <limits>

#include "app/frmMain.h"
#include "platform/DialogPlacement.h"
#include "record/OkCancelButtons.h"
#include "record/SecondsField.h"

REC_TIMER::REC_TIMER(frmMain& f) : QDialog(&f), f_(f) {
  setObjectName(QStringLiteral("REC_TIMER"));
  setWindowTitle(QStringLiteral("録音タイマー設定"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);

  Check1 = new QCheckBox(QStringLiteral("設定しない"), this);
  Check1->setObjectName(QStringLiteral("Check1"));

  // Stores the new frame in Frame1 and returns its layout for the buttons that go in it.
  auto frame = [this](int i, const QString& caption) {
    Frame1[i] = new QGroupBox(caption, this);
    Frame1[i]->setObjectName(QStringLiteral("Frame1_%1").arg(i));
    return new QHBoxLayout(Frame1[i]);
  };
  // The parent comes from Frame1, so frame(0) must run before options 0 and 1, and frame(1) before
  // options 2 and 3. Radio buttons exclude each other within one parent, which gives each frame
  // its own choice.
  auto option = [this](int i, const QString& caption, QHBoxLayout* row) {
    Option1[i] = new QRadioButton(caption, Frame1[i < 2 ? 0 : 1]);
    Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
    row->addWidget(Option1[i]);
  };
  QHBoxLayout* mode1 = frame(0, QStringLiteral(" Timer Mode 1 "));
  option(0, QStringLiteral("開始タイマー"), mode1);
  option(1, QStringLiteral("終了タイマー"), mode1);
  QHBoxLayout* mode2 = frame(1, QStringLiteral(" Timer Mode 2 "));
  option(3, QStringLiteral("秒数設定"), mode2);
  option(2, QStringLiteral("時刻設定"), mode2);
  Option1[0]->setEnabled(false);
  Option1[1]->setChecked(true);
  Option1[2]->setEnabled(false);
  Option1[3]->setChecked(true);

  QHBoxLayout* timeRow = frame(2, QStringLiteral("録音時間"));
  Text1 = new QLineEdit(Frame1[2]);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setAlignment(Qt::AlignCenter);
  timeRow->addWidget(Text1);
  timeRow->addWidget(new QLabel(QStringLiteral("秒"), Frame1[2]));

  // Ticking from code counts as a click too, as the load relies on.
  connect(Check1, &QCheckBox::toggled, this, [this] { Check1_Click(); });

  auto* column = new QVBoxLayout(this);
  column->addWidget(Check1);
  for (QGroupBox* g : Frame1) column->addWidget(g);
  column->addLayout(MakeOkCancelButtons(this, Command1));
  column->setSizeConstraint(QLayout::SetFixedSize);

  CentreOnOwnerWhenShown(*this);
  Form_Load();
}

void REC_TIMER::Form_Load() {
  Text1->setText(SecondsTextFromMilliseconds(f_.state.RecTimer));
  if (f_.state.RecTimer == 0) {
    Frame1[0]->setEnabled(false);
    Text1->setText(QStringLiteral("0"));
    // The signal runs Check1_Click, which disables the time frame; a nonzero timer leaves the box
    // unticked and the frame enabled.
    Check1->setChecked(true);
  }
}

void REC_TIMER::Check1_Click() { Frame1[2]->setEnabled(!Check1->isChecked()); }

void REC_TIMER::Command1_Click(int index) {
  if (index != 0) {
    reject();
    return;
  }
  if (Check1->isChecked()) Text1->setText(QStringLiteral("0"));
  // Kept in 64 bits so that the range check sees the value before it is narrowed: 2147483.647
  // seconds is 2147483647 ms, the largest that fits.
  const int64_t ms = MillisecondsFromText(Text1->text());
  // The timer is a stop position in 32-bit milliseconds; a negative one would stop nothing.
  if (ms < 0 || ms > std::numeric_limits<int32_t>::max()) {
    f_.Msg(QStringLiteral("録音時間は0から2147483.647秒までの数値で指定してください。"), MsgIcon::Warning);
    // Returning without accept() keeps the dialog open and RecTimer as it was, with the cursor
    // back in the field.
    Text1->setFocus();
    return;
  }
  f_.state.RecTimer = static_cast<int32_t>(ms);
  accept();
}
