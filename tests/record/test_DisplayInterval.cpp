// The display interval dialog: the 65-second cap with its beep, the seconds text, the tick box,
// and the menu command that hands the period to the media control and stores it.
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "app/Settings.h"
#include "transport/Transport.h"
#include "record/DisplayInterval.h"
#include "record/INTERVAL.h"
#include "support/TestSupport.h"

// Checks the dialog on its own and through its menu command, following the period from
// milliseconds in the state to seconds in the text and back. Each case builds a fresh window, so
// beeps and stored settings start clean. Tests that use the menu queue a handler before they call
// the command, since the dialog runs inside that call and the handler presses its buttons. Once
// the call returns, they read the result from the state, the media control, the settings and the
// menu mark.
TEST(DisplayInterval, TypingMoreThanSixtyFiveSecondsBeepsAndCaps) {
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
    TestWindow tw;
    tw.state.Interval = 100;
    INTERVAL d(tw.w());
    d.Text1->setText(QString::fromUtf8(c.typed));
    // A text without a number stays as typed, while 1e3 is read as 1000 and capped. 65.4 rounds to
    // 65 and passes.
    EXPECT_EQ(d.Text1->text(), QString::fromUtf8(c.shown)) << c.typed;
    EXPECT_EQ(tw.desktop.beeps, c.beeps) << c.typed;
  }
}

TEST(DisplayInterval, OkReadsSecondsIntoMilliseconds) {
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
    TestWindow tw;
    tw.state.Interval = 0;  // opens ticked
    tw.dialogs.handleModal([&c](QDialog& dlg) {
      auto& d = dynamic_cast<INTERVAL&>(dlg);
      EXPECT_TRUE(d.Check1->isChecked());
      EXPECT_FALSE(d.Frame1->isEnabled());
      // The box comes before the text because unticking writes a period of its own into the text.
      // The null case keeps that text and gets 100 ms. With the box ticked, the result is 0 even
      // though the text says 2.
      d.Check1->setChecked(c.tick);
      if (c.text) d.Text1->setText(QString::fromUtf8(c.text));
      d.Command1[0]->click();
      return d.result();
    });
    mnuOptionSettingInterval_Click(tw.w());
    EXPECT_EQ(tw.state.Interval, c.ms) << (c.text ? c.text : "(unticked)");
  }
}

TEST(DisplayInterval, MenuAppliesStoresAndMarksTheInterval) {
  struct Case {
    const char* text;
    int32_t ms;
    bool checked;
  };
  // Up to 65 s reaches the control unchanged, past the 16-bit range.
  const Case cases[] = {{"65", 65000, true}, {"0.5", 500, true}, {"0", 0, false}};
  for (const Case& c : cases) {
    TestWindow tw;
    tw.state.Interval = 100;
    tw.dialogs.handleModal([&c](QDialog& dlg) {
      auto& d = dynamic_cast<INTERVAL&>(dlg);
      EXPECT_EQ(d.Text1->text(), "0.1");
      d.Text1->setText(QString::fromUtf8(c.text));
      d.Command1[0]->click();
      return d.result();
    });
    mnuOptionSettingInterval_Click(tw.w());
    // 65000 is above 32767, so a 16-bit step on the way to the control would show up here.
    EXPECT_EQ(tw.w().transport->updateInterval(), c.ms) << c.text;
    EXPECT_EQ(tw.settings.GetSetting(settings::kApp, settings::kSection, settings::kInterval, ""), QString::number(c.ms));
    EXPECT_EQ(tw.w().mnuOptionSettingInterval->isChecked(), c.checked) << c.text;
  }
}

TEST(DisplayInterval, CancelKeepsTheIntervalButAppliesAndStoresIt) {
  TestWindow tw;
  tw.state.Interval = 2000;
  tw.dialogs.handleModal([](QDialog& dlg) {
    auto& d = dynamic_cast<INTERVAL&>(dlg);
    EXPECT_EQ(d.Text1->text(), "2");
    // If Cancel read the text, the state would hold 9000 instead of 2000.
    d.Text1->setText("9");
    d.Command1[1]->click();
    return d.result();
  });
  mnuOptionSettingInterval_Click(tw.w());
  EXPECT_EQ(tw.state.Interval, 2000);
  EXPECT_EQ(tw.w().transport->updateInterval(), 2000);
  EXPECT_EQ(tw.settings.GetSetting(settings::kApp, settings::kSection, settings::kInterval, ""), "2000");
}
