// The record timer dialog on its own: loading a time, the tick box, the seconds read by OK, and
// the refusal of a time outside 32-bit milliseconds.
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "platform/ScriptedDialogs.h"
#include "support/TimerTexts.h"
#include "ui/RecordTimerDialog.h"

// Each test builds the dialog from a time in milliseconds and works its widgets directly with
// setText() and click(), without exec(), so what happened is read from result() and timerMs(). The
// seconds field is the time divided by 1000, and OK turns it back into milliseconds. Message boxes
// go to the ScriptedDialogs passed in, declared first so that it outlives the dialog.
TEST(RecordTimerDialog, LoadShowsSecondsOrTheTickedBox) {
  ScriptedDialogs dialogs;
  {
    RecordTimerDialog d(1500, dialogs, "VOSKET");
    EXPECT_EQ(d.secondsEdit->text(), "1.5");
    EXPECT_FALSE(d.noTimerBox->isChecked());
    EXPECT_TRUE(d.durationBox->isEnabled());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("録音タイマー設定"));
    // The one mode there is.
    EXPECT_TRUE(d.stopTimerButton->isChecked());
    EXPECT_TRUE(d.secondsButton->isChecked());
    EXPECT_FALSE(d.startTimerButton->isEnabled());
    EXPECT_FALSE(d.clockTimeButton->isEnabled());
  }
  // Zero stands for no timer: the box starts ticked and the duration controls are disabled until
  // it is unticked.
  RecordTimerDialog d(0, dialogs, "VOSKET");
  EXPECT_EQ(d.secondsEdit->text(), "0");
  EXPECT_TRUE(d.noTimerBox->isChecked());
  EXPECT_FALSE(d.durationBox->isEnabled());
  EXPECT_FALSE(d.mode1Box->isEnabled());
  d.noTimerBox->click();
  EXPECT_TRUE(d.durationBox->isEnabled());
  EXPECT_EQ(d.secondsEdit->text(), "0");  // unticking leaves the text alone
}

TEST(RecordTimerDialog, OkReadsTheLeadingNumberOfSeconds) {
  for (const TimerTextCase& c : kTimerTextCases) {
    // A new dialog for each case, as result() would stay Accepted from the case before.
    ScriptedDialogs dialogs;
    RecordTimerDialog d(7000, dialogs, "VOSKET");
    d.noTimerBox->setChecked(c.tick);
    d.secondsEdit->setText(QString::fromUtf8(c.text));
    d.okButton->click();
    EXPECT_EQ(d.result(), QDialog::Accepted) << c.text;
    EXPECT_EQ(d.timerMs(), c.ms) << c.text << (c.tick ? " ticked" : "");
  }
}

TEST(RecordTimerDialog, RefusesTimesOutsideThirtyTwoBitMillisecondsAndStaysOpen) {
  // 2147483.648 s is 2147483648 ms, one more than an int32_t holds. 1e12 must be read with its
  // exponent: its leading 1 alone would pass as one second.
  for (const char* bad : {"-1", "2147483.648", "1e12"}) {
    ScriptedDialogs dialogs;
    // Queued before the click, because the warning is answered inside it.
    dialogs.answer(MsgResult::Ok);
    RecordTimerDialog d(5000, dialogs, "VOSKET");
    d.secondsEdit->setText(QString::fromUtf8(bad));
    d.okButton->click();
    // Rejected is also the value result() has before a dialog finishes.
    EXPECT_EQ(d.result(), QDialog::Rejected) << bad;  // still open
    ASSERT_EQ(dialogs.shown().size(), 1) << bad;
    const MessageBoxSpec& box = dialogs.shown()[0].box;
    EXPECT_EQ(box.text, QStringLiteral("録音時間は0から2147483.647秒までの数値で指定してください。"));
    EXPECT_EQ(box.title, QStringLiteral("VOSKET"));
    EXPECT_EQ(box.icon, MsgIcon::Warning);
    d.secondsEdit->setText("30");
    d.okButton->click();
    EXPECT_EQ(d.result(), QDialog::Accepted) << bad;
    EXPECT_EQ(d.timerMs(), 30000) << bad;
  }
}

TEST(RecordTimerDialog, CancelRejects) {
  ScriptedDialogs dialogs;
  RecordTimerDialog d(12000, dialogs, "VOSKET");
  d.secondsEdit->setText("99");
  d.cancelButton->click();
  EXPECT_EQ(d.result(), QDialog::Rejected);
}
