// The recovery dialog on its own: every column in sight, so that the choice of each take is seen
// without scrolling, the file each recording was meant for, and the choices it gives back.
#include <QComboBox>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "ui/LostTakesDialog.h"

TEST(LostTakesDialog, ShowsEveryColumnAndGivesBackTheChoices) {
  const std::vector<LostTakeRow> rows{
      {QStringLiteral("2026/12/20 15:17:00"), QStringLiteral("1時間2分3秒"),
       QStringLiteral("PCM , 44100 Hz , 16 bits , ｽﾃﾚｵ"), QStringLiteral("/home/user/録音/interview.wav")},
      {QStringLiteral("2026/12/20 15:18:00"), QString(), QStringLiteral("（音声なし）"), QString()},
  };
  LostTakesDialog dialog(rows, nullptr);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  auto* table = dialog.findChild<QTableWidget*>(QStringLiteral("LostTakes"));
  ASSERT_TRUE(table);
  EXPECT_EQ(table->horizontalScrollBar()->maximum(), 0);
  EXPECT_EQ(table->item(0, 3)->text(), QStringLiteral("/home/user/録音/interview.wav"));
  EXPECT_EQ(table->item(1, 3)->text(), QStringLiteral("（不明）"));
  for (int r = 0; r < 2; ++r) {
    auto* choice = dialog.findChild<QComboBox*>(QStringLiteral("Action_%1").arg(r));
    ASSERT_TRUE(choice);
    EXPECT_TRUE(table->viewport()->rect().contains(choice->geometry())) << r;
    EXPECT_EQ(choice->currentText(), QStringLiteral("後で決める"));
  }
  dialog.findChild<QComboBox*>(QStringLiteral("Action_1"))->setCurrentIndex(3);
  EXPECT_EQ(dialog.actions(), (std::vector{LostTakeAction::Keep, LostTakeAction::Discard}));
}
