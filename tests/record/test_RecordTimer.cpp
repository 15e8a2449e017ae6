// The record timer dialog and its menu command. The stop at the timer's time during a recording
// is in the recording window tests.
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "app/Settings.h"
#include "record/REC_TIMER.h"
#include "record/RecordTimer.h"
#include "support/TestSupport.h"

namespace {
// Queues a run of the dialog that types text (unless null), ticks the box as given and presses OK.
void ScriptOk(ScriptedDialogs& dialogs, const char* text, bool tick = false) {
  // Captured by value because the handler runs after this function has returned. Only the pointer
  // to the text is copied, so the characters must live until the menu command has run.
  dialogs.handleModal([text, tick](QDialog& dlg) {
    auto& d = dynamic_cast<REC_TIMER&>(dlg);
    d.Check1->setChecked(tick);
    if (text) d.Text1->setText(QString::fromUtf8(text));
    d.Command1[0]->click();
    return d.result();
  });
}
// The default is a word no timer value can produce, so a command that stored nothing fails the
// comparison with a number.
QString StoredTimer(TestWindow& tw) { return tw.settings.GetSetting(settings::kApp, settings::kSection, settings::kRecTimer, "absent"); }
}  // namespace

TEST(RecordTimer, LoadShowsSecondsOrTheTickedBox) {
  TestWindow tw;
  tw.state.RecTimer = 1500;
  {
    REC_TIMER d(tw.w());
    EXPECT_EQ(d.Text1->text(), "1.5");
    EXPECT_FALSE(d.Check1->isChecked());
    EXPECT_TRUE(d.Frame1[2]->isEnabled());
  }
  // The dialog reads the timer when it is built, so the zero case needs a second dialog, made
  // after this change. The first one is already gone at the end of its block.
  tw.state.RecTimer = 0;
  REC_TIMER d(tw.w());
  EXPECT_EQ(d.Text1->text(), "0");
  EXPECT_TRUE(d.Check1->isChecked());
  EXPECT_FALSE(d.Frame1[2]->isEnabled());
  EXPECT_FALSE(d.Frame1[0]->isEnabled());
  // A click toggles the box as a user would, and both the box and the frame have to follow it.
  d.Check1->click();
  EXPECT_TRUE(d.Frame1[2]->isEnabled());
  EXPECT_EQ(d.Text1->text(), "0");  // unticking leaves the text alone
}

TEST(RecordTimer, OkReadsTheLeadingNumberOfSeconds) {
  struct Case {
    const char* text;
    bool tick;
    int32_t ms;
  };
  // Reading stops at the first character that can't belong to the number, so 2.5 followed by words
  // gives 2500. Spaces are skipped even between digits: " 1 2" is 12 seconds. 0.0005 s is half a
  // millisecond and ends as 0. The last case is the largest 32-bit value, and a ticked box gives 0
  // whatever the text says.
  const Case cases[] = {
      {"90", false, 90000},       {"1.5", false, 1500},   {"abc", false, 0},
      {"2.5秒くらい", false, 2500}, {" 1 2", false, 12000}, {"0.0005", false, 0},
      {"90", true, 0},        {"2147483.647", false, 2147483647},
  };
  for (const Case& c : cases) {
    TestWindow tw;
    // No case expects 7000, so an unchanged timer can't pass for a correct result.
    tw.state.RecTimer = 7000;
    ScriptOk(tw.dialogs, c.text, c.tick);
    mnuOptionSettingRecoadTimer_Click(tw.w());
    EXPECT_EQ(tw.state.RecTimer, c.ms) << c.text << (c.tick ? " ticked" : "");
    EXPECT_EQ(StoredTimer(tw), QString::number(c.ms)) << c.text;
  }
}

TEST(RecordTimer, RefusesTimesOutsideThirtyTwoBitMillisecondsAndStaysOpen) {
  // 2147483.648 s is one millisecond past the largest 32-bit value, the closest refusal on that
  // side.
  for (const char* bad : {"-1", "2147483.648", "1e12"}) {
    TestWindow tw;
    tw.state.RecTimer = 5000;
    // The refusal opens a message box from inside the dialog, so its answer has to be queued
    // before the command runs.
    tw.dialogs.answer(MsgResult::Ok);
    tw.dialogs.handleModal([bad](QDialog& dlg) {
      auto& d = dynamic_cast<REC_TIMER&>(dlg);
      d.Text1->setText(QString::fromUtf8(bad));
      d.Command1[0]->click();
      EXPECT_EQ(d.result(), QDialog::Rejected) << bad;  // still open
      // A good value typed into the same dialog shows that the refusal left it usable. The 30000
      // expected below can come only from this second try.
      d.Text1->setText("30");
      d.Command1[0]->click();
      return d.result();
    });
    mnuOptionSettingRecoadTimer_Click(tw.w());
    // One box in total: the bad value brings it up and the good one adds none.
    ASSERT_EQ(tw.dialogs.shown().size(), 1) << bad;
    EXPECT_EQ(tw.dialogs.shown()[0].box.text, QStringLiteral("録音時間は0から2147483.647秒までの数値で指定してください。"));
    EXPECT_EQ(tw.state.RecTimer, 30000) << bad;
  }
}

TEST(RecordTimer, MenuShowsTheTimerAndKeepsTheLabelWhenTurnedOff) {
  TestWindow tw;
  ScriptOk(tw.dialogs, "5");
  mnuOptionSettingRecoadTimer_Click(tw.w());
  EXPECT_TRUE(tw.w().mnuOptionSettingRecoadTimer->isChecked());
  EXPECT_EQ(tw.w().Label1[0]->text(), QStringLiteral("録音タイマー"));

  // Reopened, it shows 5 unticked, and OK without changes keeps 5 s.
  tw.dialogs.handleModal([](QDialog& dlg) {
    auto& d = dynamic_cast<REC_TIMER&>(dlg);
    EXPECT_EQ(d.Text1->text(), "5");
    EXPECT_FALSE(d.Check1->isChecked());
    d.Command1[0]->click();
    return d.result();
  });
  mnuOptionSettingRecoadTimer_Click(tw.w());
  EXPECT_EQ(tw.state.RecTimer, 5000);

  // The null text leaves the 5 standing in the dialog, so the 0 that follows comes from the tick
  // alone.
  ScriptOk(tw.dialogs, nullptr, true);
  mnuOptionSettingRecoadTimer_Click(tw.w());
  EXPECT_EQ(tw.state.RecTimer, 0);
  EXPECT_FALSE(tw.w().mnuOptionSettingRecoadTimer->isChecked());
  EXPECT_EQ(tw.w().Label1[0]->text(), QStringLiteral("録音タイマー"));
}

TEST(RecordTimer, CancelKeepsTheValueAndStillStoresIt) {
  TestWindow tw;
  tw.state.RecTimer = 12000;
  tw.dialogs.handleModal([](QDialog& dlg) {
    auto& d = dynamic_cast<REC_TIMER&>(dlg);
    // Had Cancel taken the text, 99000 would be in both the state and the settings. The stored
    // 12000 shows that the command writes the setting after a cancel too.
    d.Text1->setText("99");
    d.Command1[1]->click();
    return d.result();
  });
  mnuOptionSettingRecoadTimer_Click(tw.w());
  EXPECT_EQ(tw.state.RecTimer, 12000);
  EXPECT_EQ(StoredTimer(tw), "12000");
}
