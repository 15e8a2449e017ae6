// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/RecordTimerDialog.h"

#include <QCheckBox>
#include <QDateTimeEdit>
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
#include "ui/RadioGroupFocus.h"
#include "ui/SecondsField.h"

namespace {
// Local date and time to the second, as the settings and the command line write it too.
const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QDateTimeEdit* DateTimeField(const QString& objectName, const QString& accessibleName, QWidget* parent) {
  auto* edit = new QDateTimeEdit(parent);
  edit->setObjectName(objectName);
  edit->setDisplayFormat(kDateTimeFormat);
  edit->setTimeSpec(Qt::LocalTime);
  edit->setCalendarPopup(true);
  edit->setAccessibleName(accessibleName);
  // The text field inside is what a screen reader lands on.
  if (auto* text = edit->findChild<QLineEdit*>()) text->setAccessibleName(accessibleName);
  return edit;
}

// The next whole minute after now: where a new start time begins.
QDateTime NextMinute(const QDateTime& now) {
  // Building the time from hour and minute alone drops the seconds: 10:15:42 becomes 10:15:00,
  // then 10:16:00. An exact 10:15:00 also gives 10:16:00, so the result is later than now, and
  // 23:59 carries into the next day.
  const QTime t = now.time();
  return QDateTime(now.date(), QTime(t.hour(), t.minute())).addSecs(60);
}
}  // namespace

RecordTimerDialog::RecordTimerDialog(const RecordTimerValues& current, const QDateTime& now, Dialogs& dialogs,
                                     QString messageTitle, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), messageTitle_(std::move(messageTitle)), now_(now) {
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
  // The button's parent is its group box, and radio buttons exclude each other per parent, so the
  // two modes keep separate choices.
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
  // load() sets no choice for Timer Mode 2, so it is made here; a stored length therefore opens as
  // seconds, even with a start time.
  secondsButton->setChecked(true);

  startBox = frame(3, tr("開始時刻"));
  auto* startRow = new QHBoxLayout(startBox);
  startEdit = DateTimeField(QStringLiteral("StartTime"), tr("録音開始時刻"), startBox);
  startRow->addWidget(startEdit);

  durationBox = frame(2, tr("録音時間"));
  auto* timeColumn = new QVBoxLayout(durationBox);
  auto* secondsRow = new QHBoxLayout;
  secondsEdit = new QLineEdit(durationBox);
  secondsEdit->setObjectName(QStringLiteral("Text1"));
  secondsEdit->setAlignment(Qt::AlignCenter);
  secondsEdit->setAccessibleName(tr("録音時間（秒）"));
  secondsRow->addWidget(secondsEdit);
  secondsRow->addWidget(new QLabel(tr("秒"), durationBox));
  timeColumn->addLayout(secondsRow);
  auto* endRow = new QHBoxLayout;
  auto* endCaption = new QLabel(tr("終了時刻"), durationBox);
  endEdit = DateTimeField(QStringLiteral("EndTime"), tr("録音終了時刻"), durationBox);
  endCaption->setBuddy(endEdit);
  endRow->addWidget(endCaption);
  endRow->addWidget(endEdit);
  timeColumn->addLayout(endRow);

  // Ticking from code counts as a click too, as the load relies on.
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{noTimerBox, startTimerButton, clockTimeButton}) {
    // One button of each pair is enough: choosing its partner unticks it, which emits toggled too.
    connect(b, &QAbstractButton::toggled, this, [this] { updateEnabled(); });
  }

  auto* column = new QVBoxLayout(this);
  column->addWidget(noTimerBox);
  for (QGroupBox* g : {mode1Box, mode2Box, startBox, durationBox}) column->addWidget(g);
  column->addLayout(MakeOkCancelButtons(this, okButton, cancelButton));
  column->setSizeConstraint(QLayout::SetFixedSize);

  CentreOnOwnerWhenShown(*this);
  EnterRadioGroupsAtTheirChoice(*this);
  load(current);
}

// Fills both forms of the length, so that switching Timer Mode 2 shows a matching value: 90000 ms
// from 10:16:00 gives 90 seconds and an end of 10:17:30. A length of 0 counts as no timer only
// without a start time; with one, it is a start timer.
void RecordTimerDialog::load(const RecordTimerValues& values) {
  const bool none = values.lengthMs == 0 && !values.start.isValid();
  secondsEdit->setText(none ? QStringLiteral("0") : SecondsTextFromMilliseconds(values.lengthMs));
  const QDateTime start = values.start.isValid() ? values.start : NextMinute(now_);
  startEdit->setDateTime(start);
  endEdit->setDateTime(start.addMSecs(values.lengthMs));
  (values.start.isValid() ? startTimerButton : stopTimerButton)->setChecked(true);
  noTimerBox->setChecked(none);
  // Needed even after the ticks above, since toggled comes only on a change: a box that already
  // had the wanted state emits nothing. It also precedes setFocus(), which a disabled widget
  // ignores.
  updateEnabled();
  // The focus starts on what is in effect: no timer, the start time, or the length.
  QWidget* focus = none ? static_cast<QWidget*>(noTimerBox) : values.start.isValid() ? static_cast<QWidget*>(startEdit) : secondsEdit;
  focus->setFocus();
}

// Can run inside itself: moving the choice to secondsButton unticks clockTimeButton, whose toggled
// signal calls this again. The inner run finds the clock time unticked and goes no deeper, and the
// outer one then reads the buttons afresh.
void RecordTimerDialog::updateEnabled() {
  const bool on = !noTimerBox->isChecked();
  const bool start = startTimerButton->isChecked();
  // An end time of day means something only from a start time.
  if (!start && clockTimeButton->isChecked()) secondsButton->setChecked(true);
  clockTimeButton->setEnabled(start);
  // Disabling a box disables what is in it, while each child's own setting is kept for when the
  // box comes back.
  for (QWidget* w : std::initializer_list<QWidget*>{mode1Box, mode2Box, durationBox}) w->setEnabled(on);
  startBox->setEnabled(on && start);
  secondsEdit->setEnabled(!clockTimeButton->isChecked());
  endEdit->setEnabled(clockTimeButton->isChecked());
}

// Leaves the dialog open and chosen_ as it was; the focus moves to the field to correct once the
// message call returns.
void RecordTimerDialog::refuse(const QString& text, QWidget* focus) {
  dialogs_.message({messageTitle_, text, MsgIcon::Warning, MsgButtons::Ok, MsgResult::Ok});
  focus->setFocus();
}

// Checks the start before the length, because a clock time is measured from that start. chosen_ is
// written only on the paths that accept.
void RecordTimerDialog::onOk() {
  if (noTimerBox->isChecked()) {
    secondsEdit->setText(QStringLiteral("0"));
    chosen_ = {};
    accept();
    return;
  }
  const bool byStart = startTimerButton->isChecked();
  const QDateTime start = startEdit->dateTime();
  if (byStart && start <= now_) {
    refuse(tr("開始時刻が過ぎています。これから先の日時を指定してください。"), startEdit);
    return;
  }
  // Kept in 64 bits so that the range check below sees the true length before it is narrowed. A
  // start of 10:00:00 with an end of 10:01:30 gives 90000, as does a typed 90.
  const int64_t ms = clockTimeButton->isChecked() ? start.msecsTo(endEdit->dateTime()) : MillisecondsFromText(secondsEdit->text());
  // An end equal to the start is refused here, whereas a typed 0 passes on.
  if (clockTimeButton->isChecked() && ms <= 0) {
    refuse(tr("終了時刻は開始時刻より後にしてください。"), endEdit);
    return;
  }
  // The length is a stop position in 32-bit milliseconds; a negative one would stop nothing.
  if (ms < 0 || ms > std::numeric_limits<int32_t>::max()) {
    // The limit is the largest 32-bit value, 2147483647 ms, written as seconds. The focus goes to
    // whichever field gave the length.
    refuse(tr("録音時間は0から2147483.647秒までの数値で指定してください。"), clockTimeButton->isChecked() ? static_cast<QWidget*>(endEdit) : secondsEdit);
    return;
  }
  // An invalid start marks the stop timer, which is what load() tests for. A stop timer of 0 thus
  // opens next time as no timer.
  chosen_ = {static_cast<int32_t>(ms), byStart ? start : QDateTime()};
  accept();
}
