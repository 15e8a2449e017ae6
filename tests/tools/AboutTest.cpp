// SPDX-License-Identifier: GPL-3.0-or-later
// Help > VOSKETについて: the About box's texts from the build, and the inquiry form it copies.
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>

#include "support/TestSupport.h"
#include "tools/About.h"
#include "ui/AboutDialog.h"

namespace {

// Opens the box through the Help menu and runs body on it while it is up.
void WithAboutBox(TestWindow& t, const std::function<void(AboutDialog&)>& body) {
  // Without this flag a menu item that opens no box would skip the checks in body and the test
  // would still pass.
  bool ran = false;
  // Set before the trigger, because ran is checked as soon as trigger() returns.
  t.dialogs.handleModal([&](QDialog& d) {
    auto* box = dynamic_cast<AboutDialog*>(&d);
    EXPECT_NE(box, nullptr);
    // EXPECT_NE does not end the function, so a dialog of another type must be kept from body
    // here.
    if (box) body(*box);
    ran = true;
    return d.result();
  });
  FindAction(t.w(), "mnuHelpAbout")->trigger();
  EXPECT_TRUE(ran);
}

// Lines end in CR LF and the form closes with two blank lines. The version is written out, so this
// text has to change along with the build's numbers.
const char* const kInquiryForm =
    "SUB:Vosket 問い合わせ\r\n"
    "TO:support@vosket.example\r\n"
    "ファイルの入手先:\r\n"
    "入手したファイル名(.LZH):\r\n"
    "Vosketのバージョン: Ver1.56.63\r\n"
    "不具合内容\r\n"
    "試行錯誤の内容\r\n"
    "\r\n"
    "\r\n";

}  // namespace

// The minor number is padded to two digits (5 gives 05) and the revision to four (63 gives 0063);
// longer numbers are not cut. The form pads neither: 2, 5, 7 gives Ver2.5.7. Section 4 is its
// fifth line, counted from 0.
TEST(About, VersionAndRevisionTexts) {
  EXPECT_EQ(AboutVersionText(1, 56), "Ver 1.56");
  EXPECT_EQ(AboutVersionText(1, 5), "Ver 1.05");
  EXPECT_EQ(AboutVersionText(1, 100), "Ver 1.100");
  EXPECT_EQ(AboutRevisionText(63), "Revision=0063");
  EXPECT_EQ(AboutRevisionText(12345), "Revision=12345");
  EXPECT_EQ(InquiryFormText("Vosket", "a@b", 2, 5, 7).section("\r\n", 4, 4), "Vosketのバージョン: Ver2.5.7");
}

TEST(About, ShowsTheBuildsNamesAndNumbers) {
  TestWindow t;
  // Answers the message box that the double click on the version label opens further down.
  t.dialogs.answer(MsgResult::Ok);
  WithAboutBox(t, [&](AboutDialog& box) {
    EXPECT_EQ(box.windowTitle(), t.info.FileDescription() + "について");
    EXPECT_EQ(box.commentsLabel->text(), "");
    EXPECT_EQ(box.productLabel->text(), "Vosket");
    EXPECT_EQ(box.versionLabel->text(), "Ver 1.56");
    EXPECT_EQ(box.makerLabel->text(), t.info.CompanyName() +
                                          "\nsupport@vosket.example\nGNU 一般公衆利用許諾書 バージョン 3 以降");
    EXPECT_FALSE(box.iconLabel->pixmap().isNull());
    QTest::mouseDClick(box.versionLabel, Qt::LeftButton);
  });
  ASSERT_EQ(t.dialogs.shown().size(), 1);
  EXPECT_EQ(t.dialogs.shown()[0].box.text, "Revision=0063");
  EXPECT_EQ(t.dialogs.shown()[0].box.title, "VOSKET");
}

TEST(About, InquiryFormGoesToTheClipboardByteForByte) {
  TestWindow t;
  // A known old content, so that the last check shows it was replaced.
  t.desktop.clipboard = "before";
  t.dialogs.answer(MsgResult::Yes);
  WithAboutBox(t, [&](AboutDialog& box) { QTest::mouseClick(box.inquiryButton, Qt::LeftButton); });
  ASSERT_EQ(t.dialogs.shown().size(), 1);
  const MessageBoxSpec& ask = t.dialogs.shown()[0].box;
  EXPECT_EQ(ask.text, "Vosketの問い合わせフォームをクリップボードにコピーします。");
  EXPECT_EQ(ask.icon, MsgIcon::Information);
  EXPECT_EQ(ask.buttons, MsgButtons::YesNo);
  EXPECT_EQ(t.desktop.clipboard.toUtf8(), QByteArray(kInquiryForm));
}
