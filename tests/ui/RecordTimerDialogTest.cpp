// SPDX-License-Identifier: GPL-3.0-or-later
// The record timer dialog on its own: loading a time, the tick box, the seconds read by OK, and
// the refusal of a time outside 32-bit milliseconds.
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "platform/ScriptedDialogs.h"
#include "support/TimerTexts.h"
#include "ui/RecordTimerDialog.h"

namespace {
// A fixed current time handed to each dialog, so whether a start has passed does not depend on the
// day the tests run.
const QDateTime kNow(QDate(2027, 1, 1), QTime(12, 0, 30));
}  // namespace

TEST(RecordTimerDialog, LoadShowsSecondsOrTheTickedBox) {
  ScriptedDialogs dialogs;
  {
    // 1500 ms without a start shows as 1.5 seconds.
    RecordTimerDialog d({1500, {}}, kNow, dialogs, "VOSKET");
    EXPECT_EQ(d.secondsEdit->text(), "1.5");
    EXPECT_FALSE(d.noTimerBox->isChecked());
    EXPECT_TRUE(d.durationBox->isEnabled());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("録音タイマー設定"));
    // A length alone: the stop timer in seconds; an end time of day needs a start.
    EXPECT_TRUE(d.stopTimerButton->isChecked());
    EXPECT_TRUE(d.secondsButton->isChecked());
    EXPECT_FALSE(d.startBox->isEnabled());
    EXPECT_FALSE(d.clockTimeButton->isEnabled());
  }
  // A length of 0 with no start stands for no timer, so the box is ticked and the other groups are
  // disabled.
  RecordTimerDialog d({0, {}}, kNow, dialogs, "VOSKET");
  EXPECT_EQ(d.secondsEdit->text(), "0");
  EXPECT_TRUE(d.noTimerBox->isChecked());
  EXPECT_FALSE(d.durationBox->isEnabled());
  EXPECT_FALSE(d.mode1Box->isEnabled());
  d.noTimerBox->click();
  EXPECT_TRUE(d.durationBox->isEnabled());
  EXPECT_EQ(d.secondsEdit->text(), "0");  // unticking leaves the text alone
}

// Each case gets a new dialog loaded with 7 seconds, so a text that is not read would leave 7000
// ms behind. The tick is set before the text, and OK has to accept whether or not the box is
// ticked.
TEST(RecordTimerDialog, OkReadsTheLeadingNumberOfSeconds) {
  for (const TimerTextCase& c : kTimerTextCases) {
    ScriptedDialogs dialogs;
    RecordTimerDialog d({7000, {}}, kNow, dialogs, "VOSKET");
    d.noTimerBox->setChecked(c.tick);
    d.secondsEdit->setText(QString::fromUtf8(c.text));
    d.okButton->click();
    EXPECT_EQ(d.result(), QDialog::Accepted) << c.text;
    EXPECT_EQ(d.timerMs(), c.ms) << c.text << (c.tick ? " ticked" : "");
  }
}

// The upper limit is 2^31 - 1 = 2147483647 ms, that is 2147483.647 seconds, so 2147483.648 is one
// millisecond too many. 1e12 must be read with its exponent: the leading 1 alone would pass as
// 1000 ms.
TEST(RecordTimerDialog, RefusesTimesOutsideThirtyTwoBitMillisecondsAndStaysOpen) {
  for (const char* bad : {"-1", "2147483.648", "1e12"}) {
    ScriptedDialogs dialogs;
    // The answer is set before the click, because OK raises the warning while click() is still
    // running.
    dialogs.answer(MsgResult::Ok);
    RecordTimerDialog d({5000, {}}, kNow, dialogs, "VOSKET");
    d.secondsEdit->setText(QString::fromUtf8(bad));
    d.okButton->click();
    // QDialog's result starts at 0, which equals Rejected, so a dialog that has not closed reads
    // this way too.
    EXPECT_EQ(d.result(), QDialog::Rejected) << bad;  // still open
    ASSERT_EQ(dialogs.shown().size(), 1) << bad;
    const MessageBoxSpec& box = dialogs.shown()[0].box;
    EXPECT_EQ(box.text, QStringLiteral("録音時間は0から2147483.647秒までの数値で指定してください。"));
    EXPECT_EQ(box.title, QStringLiteral("VOSKET"));
    EXPECT_EQ(box.icon, MsgIcon::Warning);
    // The same dialog is used again, to show that a refusal leaves it able to accept a corrected
    // time: 30 seconds gives 30000 ms.
    d.secondsEdit->setText("30");
    d.okButton->click();
    EXPECT_EQ(d.result(), QDialog::Accepted) << bad;
    EXPECT_EQ(d.timerMs(), 30000) << bad;
  }
}

TEST(RecordTimerDialog, CancelRejects) {
  ScriptedDialogs dialogs;
  RecordTimerDialog d({12000, {}}, kNow, dialogs, "VOSKET");
  // The edited text must not turn a cancel into an acceptance.
  d.secondsEdit->setText("99");
  d.cancelButton->click();
  EXPECT_EQ(d.result(), QDialog::Rejected);
}

TEST(RecordTimerDialog, StartTimeAndLengthRoundTrip) {
  ScriptedDialogs dialogs;
  // 5400000 ms is 5400 seconds or 90 minutes, so a start at 21:00 gives the end time of 22:30
  // checked below. OK without any edit must return the same two values.
  const RecordTimerValues set{5400000, QDateTime(QDate(2027, 1, 1), QTime(21, 0))};
  RecordTimerDialog d(set, kNow, dialogs, "VOSKET");
  EXPECT_TRUE(d.startTimerButton->isChecked());
  EXPECT_TRUE(d.startBox->isEnabled());
  EXPECT_TRUE(d.clockTimeButton->isEnabled());
  EXPECT_EQ(d.startEdit->dateTime(), set.start);
  EXPECT_EQ(d.startEdit->displayFormat(), "yyyy-MM-dd HH:mm:ss");
  EXPECT_EQ(d.secondsEdit->text(), "5400");
  EXPECT_EQ(d.endEdit->dateTime(), QDateTime(QDate(2027, 1, 1), QTime(22, 30)));
  EXPECT_FALSE(d.startEdit->accessibleName().isEmpty());
  d.okButton->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(d.chosen().lengthMs, set.lengthMs);
  EXPECT_EQ(d.chosen().start, set.start);
}

TEST(RecordTimerDialog, ChoicesGiveTheStartAndTheLengthOrRefuse) {
  const QDateTime later(QDate(2027, 1, 2), QTime(6, 0, 15));
  struct Case {
    const char* name;
    bool startTimer, clockTime;
    // An invalid end means the case leaves the dialog's own end time as it is.
    QDateTime start, end;
    const char* seconds;
    RecordTimerValues chosen;
    const char* refusal;  // the start of the message, null where OK closes
  };
  // With a clock end time the length is the gap between start and end: 3600 seconds give 3600000
  // ms and the typed 5 is ignored. The stop timer drops the start and returns a null one. Both
  // refusals sit on the boundary: a start equal to the current time counts as passed, and an end
  // equal to the start is not after it.
  const Case cases[] = {
      {"start with the length in seconds", true, false, later, {}, "90", {90000, later}, nullptr},
      {"start until stopped", true, false, later, {}, "0", {0, later}, nullptr},
      {"start with the end's clock time", true, true, later, later.addSecs(3600), "5", {3600000, later}, nullptr},
      {"stop timer ignores the start", false, false, later, {}, "30", {30000, {}}, nullptr},
      {"start that has passed", true, false, kNow, {}, "30", {}, "開始時刻が過ぎています。"},
      {"end not after the start", true, true, later, later, "30", {}, "終了時刻は開始時刻より後にしてください。"},
  };
  for (const Case& c : cases) {
    ScriptedDialogs dialogs;
    RecordTimerDialog d({}, kNow, dialogs, "VOSKET");
    EXPECT_FALSE(d.startBox->isEnabled()) << c.name;  // no timer yet: the box is ticked
    // Unticked first, since the ticked box keeps the groups below it disabled. The start or stop
    // choice then comes before the clock time, which is on offer only with a start timer.
    d.noTimerBox->setChecked(false);
    (c.startTimer ? d.startTimerButton : d.stopTimerButton)->setChecked(true);
    if (c.clockTime) d.clockTimeButton->setChecked(true);
    d.startEdit->setDateTime(c.start);
    if (c.end.isValid()) d.endEdit->setDateTime(c.end);
    d.secondsEdit->setText(c.seconds);
    // Just one of the two length inputs is enabled at a time, following the chosen way of giving
    // the length.
    EXPECT_EQ(d.endEdit->isEnabled(), c.clockTime) << c.name;
    EXPECT_EQ(d.secondsEdit->isEnabled(), !c.clockTime) << c.name;
    d.okButton->click();
    if (c.refusal) {
      // 0 is QDialog::Rejected, the value a dialog still open has.
      EXPECT_EQ(d.result(), 0) << c.name;
      ASSERT_EQ(dialogs.shown().size(), 1) << c.name;
      EXPECT_TRUE(dialogs.shown()[0].box.text.startsWith(QString::fromUtf8(c.refusal))) << c.name;
      // A refused case has no chosen values to compare.
      continue;
    }
    EXPECT_EQ(d.result(), QDialog::Accepted) << c.name;
    EXPECT_EQ(d.chosen().lengthMs, c.chosen.lengthMs) << c.name;
    EXPECT_EQ(d.chosen().start, c.chosen.start) << c.name;
  }
}

TEST(RecordTimerDialog, AnEndTimeNeedsTheStartTimer) {
  ScriptedDialogs dialogs;
  // A start with length 0 is still a timer, one that records until stopped, so the start timer is
  // selected and a clock end time can be chosen.
  RecordTimerDialog d({0, QDateTime(QDate(2027, 1, 1), QTime(21, 0))}, kNow, dialogs, "VOSKET");
  d.clockTimeButton->setChecked(true);
  // Switching to the stop timer takes the start away, so the dialog has to move the choice back to
  // seconds by itself; otherwise a disabled button would stay selected.
  d.stopTimerButton->setChecked(true);
  EXPECT_FALSE(d.clockTimeButton->isEnabled());
  EXPECT_TRUE(d.secondsButton->isChecked());
  EXPECT_FALSE(d.startBox->isEnabled());
}
