// SPDX-License-Identifier: GPL-3.0-or-later
// The direct mark input dialog on its own: its texts, the marks it is given in its boxes, and what
// OK and Cancel give back.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "ui/MarkInputDialog.h"

TEST(MarkInputDialog, ShowsItsTextsAndTheMarksItIsGiven) {
  MarkInputDialog dialog({QStringLiteral("12.3"), QStringLiteral("0")});
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ﾏｰｸ直接入力"));
  EXPECT_EQ(dialog.instructionLabel()->text(),
            QStringLiteral("マーク位置を入力して下さい。\n秒単位で指定してください。\n小数点以下第3位まで指定出来ます。"));
  EXPECT_EQ(dialog.markEdit(1)->text(), QStringLiteral("12.3"));
  EXPECT_EQ(dialog.markEdit(2)->text(), QStringLiteral("0"));
  EXPECT_TRUE(dialog.okButton()->isDefault());
  EXPECT_TRUE(dialog.isModal());
}

TEST(MarkInputDialog, OkAcceptsWithWhatWasTypedAndCancelOrEscapeRejects) {
  const struct {
    const char* what;
    void (*press)(MarkInputDialog&);
    int result;
  } cases[] = {
      {"ok", [](MarkInputDialog& d) { d.okButton()->click(); }, QDialog::Accepted},
      {"return", [](MarkInputDialog& d) { QTest::keyClick(d.markEdit(2), Qt::Key_Return); }, QDialog::Accepted},
      {"cancel", [](MarkInputDialog& d) { d.cancelButton()->click(); }, QDialog::Rejected},
      {"escape", [](MarkInputDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, QDialog::Rejected},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MarkInputDialog dialog({QStringLiteral("1"), QStringLiteral("2")});
    dialog.show();
    dialog.markEdit(1)->setText(QStringLiteral(" 2 .5"));
    dialog.markEdit(2)->setText(QStringLiteral("abc"));
    dialog.setResult(-1);
    c.press(dialog);
    EXPECT_EQ(dialog.result(), c.result);
    // The texts as typed: reading them as numbers is the command's part.
    const MarkInputValues typed = dialog.values();
    EXPECT_EQ(typed.mark1, QStringLiteral(" 2 .5"));
    EXPECT_EQ(typed.mark2, QStringLiteral("abc"));
  }
}
