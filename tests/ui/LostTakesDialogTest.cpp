// SPDX-License-Identifier: GPL-3.0-or-later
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

// The keys as on a dialog's own combo boxes: Up and Down change the focused take's choice, Tab goes
// on to the next take's choice and then to OK, Return answers OK and Escape CANCEL.
TEST(LostTakesDialog, TheKeysGoFromChoiceToChoiceAndAnswerTheDialog) {
  const std::vector<LostTakeRow> rows{{QStringLiteral("2026/12/20 15:17:00"), QStringLiteral("1秒"), QStringLiteral("PCM"), {}},
                                      {QStringLiteral("2026/12/20 15:18:00"), QStringLiteral("2秒"), QStringLiteral("PCM"), {}}};
  for (const Qt::Key answer : {Qt::Key_Return, Qt::Key_Escape}) {
    SCOPED_TRACE(answer == Qt::Key_Return ? "Return" : "Escape");
    LostTakesDialog dialog(rows, nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QStringList focus;
    auto press = [&](Qt::Key key) {
      QTest::keyClick(dialog.focusWidget(), key);
      focus << (dialog.focusWidget() ? dialog.focusWidget()->objectName() : QString());
    };
    focus << dialog.focusWidget()->objectName();
    press(Qt::Key_Down);
    press(Qt::Key_Tab);
    for (int i = 0; i < 3; ++i) press(Qt::Key_Down);
    press(Qt::Key_Up);
    press(Qt::Key_Tab);
    EXPECT_EQ(focus.join(QLatin1Char(' ')).toStdString(), "Action_0 Action_0 Action_1 Action_1 Action_1 Action_1 Action_1 Command1_0");
    auto* table = dialog.findChild<QTableWidget*>(QStringLiteral("LostTakes"));
    EXPECT_EQ(table->item(0, 4)->text(), QStringLiteral("保存する"));
    EXPECT_EQ(table->item(1, 4)->text(), QStringLiteral("開いて聴く"));
    dialog.findChild<QWidget*>(QStringLiteral("Action_0"))->setFocus();
    QTest::keyClick(dialog.focusWidget(), answer);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), answer == Qt::Key_Return ? QDialog::Accepted : QDialog::Rejected);
    EXPECT_EQ(dialog.actions(), (std::vector{LostTakeAction::Save, LostTakeAction::Open}));
  }
}
