// SPDX-License-Identifier: GPL-3.0-or-later
// The display interval dialog on its own: the 65-second cap with its beep, the tick box, and the
// seconds text read into milliseconds by OK.
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "support/TestSupport.h"
#include "ui/DisplayIntervalDialog.h"

TEST(DisplayIntervalDialog, TypingMoreThanSixtyFiveSecondsBeepsAndCaps) {
  struct Case {
    const char* typed;
    const char* shown;
    int beeps;
  };
  const Case cases[] = {
      {"70", "65", 1}, {"65.4", "65.4", 0}, {"65.5", "65", 1},  // 65.5 rounds to 66 for the test
      {"64.5", "64.5", 0}, {"1e3", "65", 1}, {"abc", "abc", 0},
  };
  for (const Case& c : cases) {
    RecordingDesktop desktop;
    DisplayIntervalDialog d(100, desktop);
    d.secondsEdit->setText(QString::fromUtf8(c.typed));
    EXPECT_EQ(d.secondsEdit->text(), QString::fromUtf8(c.shown)) << c.typed;
    EXPECT_EQ(desktop.beeps, c.beeps) << c.typed;
  }
}

TEST(DisplayIntervalDialog, LoadShowsSecondsOrTheTickedBox) {
  RecordingDesktop desktop;
  {
    DisplayIntervalDialog d(2000, desktop);
    EXPECT_EQ(d.secondsEdit->text(), "2");
    EXPECT_FALSE(d.noDisplayBox->isChecked());
    EXPECT_TRUE(d.intervalBox->isEnabled());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("表示間隔設定"));
  }
  DisplayIntervalDialog d(0, desktop);
  EXPECT_EQ(d.secondsEdit->text(), "0");
  EXPECT_TRUE(d.noDisplayBox->isChecked());
  EXPECT_FALSE(d.intervalBox->isEnabled());
  d.noDisplayBox->click();  // unticking offers the shortest period
  EXPECT_TRUE(d.intervalBox->isEnabled());
  EXPECT_EQ(d.secondsEdit->text(), "0.1");
}

TEST(DisplayIntervalDialog, OkReadsSecondsIntoMilliseconds) {
  struct Case {
    const char* text;  // null: untick the box and keep what that puts in the text
    bool tick;
    int32_t ms;
  };
  const Case cases[] = {
      {"0.25", false, 250}, {"abc", false, 0}, {"65.4", false, 65400}, {"2", true, 0},
      {nullptr, false, 100}, {"-3", false, 0},
  };
  for (const Case& c : cases) {
    RecordingDesktop desktop;
    DisplayIntervalDialog d(0, desktop);  // opens ticked
    d.noDisplayBox->setChecked(c.tick);
    if (c.text) d.secondsEdit->setText(QString::fromUtf8(c.text));
    d.okButton->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.intervalMs(), c.ms) << (c.text ? c.text : "(unticked)");
  }
}

TEST(DisplayIntervalDialog, CancelRejects) {
  RecordingDesktop desktop;
  DisplayIntervalDialog d(2000, desktop);
  d.secondsEdit->setText("9");
  d.cancelButton->click();
  EXPECT_EQ(d.result(), QDialog::Rejected);
}
