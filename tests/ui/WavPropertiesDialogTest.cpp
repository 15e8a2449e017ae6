// SPDX-License-Identifier: GPL-3.0-or-later
// The properties dialog on its own: the rows it is given, in grey read-only fields under their
// captions (in the window's own colours), a line between the file system's rows and the header's, and OK.
#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "files/WavProperties.h"
#include "ui/WavPropertiesDialog.h"

namespace {

TEST(WavPropertiesDialog, ShowsTheGivenRowsInGreyLockedFieldsAndClosesOnOk) {
  const WavPropertyRows rows{"/music/song.wav", "2024/03/05 7:08:09", "44 バイト",
                             "/music/song.wav", "10秒",               "PCM , 44100 Hz , 16 bits , ｽﾃﾚｵ"};
  WavPropertiesDialog dialog(rows, nullptr);
  EXPECT_EQ(dialog.windowTitle(), "WavFileのプロパティ");
  const QStringList captions{"ファイル名", "更新日時", "サイズ", "MS-DOSファイル名", "ﾒﾃﾞｨｱの長さ", "オーディオ形式"};
  const QStringList texts{rows.fileName, rows.modified, rows.size, rows.shortName, rows.length, rows.audioFormat};
  for (int row = 0; row < WavPropertiesDialog::kRows; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(dialog.caption(row), captions[row]);
    EXPECT_EQ(dialog.text(row), texts[row]);
    EXPECT_TRUE(dialog.field(row)->isReadOnly());
    EXPECT_FALSE(dialog.field(row)->hasFrame());
  }

  dialog.show();
  // A fixed size, and one line, between rows 3 and 4.
  EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
  const QList<QFrame*> lines = dialog.findChildren<QFrame*>("Line1");
  EXPECT_EQ(lines.size(), 1);
  for (const QFrame* line : lines) {
    EXPECT_EQ(line->frameShape(), QFrame::HLine);
    EXPECT_GT(line->y(), dialog.field(3)->y());
    EXPECT_LT(line->y(), dialog.field(4)->y());
  }

  EXPECT_EQ(dialog.okButton()->text(), "OK");
  QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

}  // namespace
