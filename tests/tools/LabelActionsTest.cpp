// SPDX-License-Identifier: GPL-3.0-or-later
// Double-clicks on the labels of the main window: length and position in minutes and seconds.
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include "support/TestSupport.h"
#include "tools/LabelActions.h"

TEST(LabelActions, LengthAndPositionInMinutesAndSeconds) {
  struct Case {
    int index;
    const char* caption;
    const char* message;  // nullptr: no box at all
  };
  const Case cases[] = {
      {0, "長さ=125.500", "2M 5.5S"},
      {1, "位置=59.000", "0M 59S"},
      {0, "長さ=59.700", "0M 59.7S"},
      {0, "長さ=120.000", "2M 0S"},
      {1, "位置=0.000", "0M 0S"},
      {0, "長さ=3599.999", "59M 59.999S"},
      {1, "位置=754.321", "12M 34.321S"},
      {0, "長さ=60.0625", "1M 0.062S"},  // a half at the fourth decimal goes to the even millisecond
      {0, "録音タイマー", nullptr},
      {0, "", nullptr},
      {2, "録音可能時間", nullptr},
      {3, "DiskFree=1", nullptr},  // only the length and position labels answer
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    TestWindow t;
    FindLabel(t.w(), QStringLiteral("Label1_%1").arg(c.index))->setText(QString::fromUtf8(c.caption));
    if (c.message) t.dialogs.answer(MsgResult::Ok);
    // Through the window, as a double-click of the mouse arrives.
    QTest::mouseDClick(FindLabel(t.w(), QStringLiteral("Label1_%1").arg(c.index)), Qt::LeftButton);
    if (!c.message) {
      EXPECT_TRUE(t.dialogs.shown().isEmpty());
      continue;
    }
    ASSERT_EQ(t.dialogs.shown().size(), 1);
    const MessageBoxSpec& box = t.dialogs.shown()[0].box;
    EXPECT_EQ(box.text, QString::fromUtf8(c.message));
    EXPECT_EQ(box.icon, MsgIcon::Information);
    EXPECT_EQ(box.buttons, MsgButtons::Ok);
    EXPECT_EQ(box.title, "VOSKET");
  }
}
