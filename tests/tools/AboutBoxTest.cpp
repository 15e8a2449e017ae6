// The About box: its texts from the build, its layout rules, the label messages and the inquiry
// form on the clipboard.
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>

#include "app/Settings.h"
#include "ui/ScreenUnits.h"
#include "support/TestSupport.h"
#include "tools/ABOUT.h"
#include "tools/AboutBox.h"

namespace {

// Opens the box through the Help menu and runs body on it while it is up.
void WithAboutBox(TestWindow& t, const std::function<void(ABOUT&)>& body) {
  // Set by the handler below. Without it, a menu command that opened nothing would pass, since
  // none of the checks in body would have run.
  bool ran = false;
  // The handler must be in place before the trigger, and must have run by the time the trigger
  // returns. A dialog of another type fails the test and skips body, but still counts as having
  // run.
  t.dialogs.handleModal([&](QDialog& d) {
    auto* box = dynamic_cast<ABOUT*>(&d);
    EXPECT_NE(box, nullptr);
    if (box) body(*box);
    ran = true;
    return d.result();
  });
  t.w().mnuHelpAbout->trigger();
  EXPECT_TRUE(ran);
}

// Every line ends in CR LF, and the form closes with two blank lines. The version line joins
// major, minor and revision with dots, so a new build number means changing this text too.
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

// The minor number is padded to two digits and the revision to four, but longer numbers are kept
// whole: 5 gives 05, while 100 stays 100. The inquiry form pads nothing, so 2, 5, 7 gives 2.5.7;
// section 4, counted from zero, is its fifth line.
TEST(AboutBox, VersionAndRevisionTexts) {
  EXPECT_EQ(AboutVersionText(1, 56), "Ver 1.56");
  EXPECT_EQ(AboutVersionText(1, 5), "Ver 1.05");
  EXPECT_EQ(AboutVersionText(1, 100), "Ver 1.100");
  EXPECT_EQ(AboutRevisionText(63), "Revision=0063");
  EXPECT_EQ(AboutRevisionText(12345), "Revision=12345");
  EXPECT_EQ(InquiryFormText("Vosket", "a@b", 2, 5, 7).section("\r\n", 4, 4), "Vosketのバージョン: Ver2.5.7");
}

TEST(AboutBox, ShowsTheBuildsNamesAndNumbers) {
  TestWindow t;
  WithAboutBox(t, [&](ABOUT& box) {
    EXPECT_EQ(box.windowTitle(), t.info.FileDescription() + "について");
    EXPECT_EQ(box.Label1[0]->text(), "");
    EXPECT_EQ(box.Label1[1]->text(), "Vosket");
    EXPECT_EQ(box.Label1[2]->text(), "Ver 1.56");
    EXPECT_EQ(box.Label1[3]->text(), t.info.CompanyName() + "\nsupport@vosket.example");
    EXPECT_EQ(box.Command1[0]->text(), "問い合わせフォーム");
    EXPECT_EQ(box.Command1[1]->text(), "了解");
    EXPECT_TRUE(box.Command1[1]->isDefault());
    EXPECT_FALSE(box.Picture1->pixmap().isNull());
    EXPECT_EQ(box.Label1[1]->font().pointSize(), 36);
    EXPECT_TRUE(box.Label1[1]->font().underline());
    EXPECT_EQ(box.Label1[2]->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    const Qt::WindowFlags flags = box.windowFlags();
    // The mask yields a non-zero value if even one of these hints is set, so this holds only when
    // all four are absent.
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint |
                          Qt::WindowSystemMenuHint));
  });
}

// Positions follow the texts: rules checked to the pixel (twips are rounded to whole pixels).
TEST(AboutBox, SizesItselfToItsTexts) {
  TestWindow t;
  WithAboutBox(t, [&](ABOUT& box) {
    const double tpp = TwipsPerPixel(&box);
    // Compares whole pixels with a distance in twips, allowing one pixel for rounding and a little
    // for floating point. At 15 twips to the pixel, 200 twips are 13.33 pixels, so 13 and 14 pass
    // and 12 fails.
    auto near = [&](int pixels, double twips) { EXPECT_NEAR(pixels, twips / tpp, 1.01); };
    const QRect pic = box.Picture1->geometry(), l0 = box.Label1[0]->geometry(), l1 = box.Label1[1]->geometry(),
                l2 = box.Label1[2]->geometry(), l3 = box.Label1[3]->geometry(), b0 = box.Command1[0]->geometry(),
                b1 = box.Command1[1]->geometry();
    near(pic.left(), 100);
    near(pic.top(), 100);
    // QRect::right() and bottom() give the last pixel inside the rectangle, so 1 is added to get
    // the edge from which a gap is measured.
    near(l1.left() - (pic.right() + 1), 200);
    near(l1.top() - (l0.bottom() + 1), 200);
    near(l2.left() - (l1.right() + 1), 100);
    EXPECT_NEAR(l2.bottom(), l1.bottom(), 1);  // shared bottom line
    EXPECT_GE(l1.width(), box.Label1[1]->fontMetrics().horizontalAdvance("Vosket"));
    near(l3.top() - (l1.bottom() + 1), 400);
    // Equal margins on both sides mean centred; an odd number of spare pixels leaves them one
    // apart.
    EXPECT_NEAR(l3.left(), box.width() - (l3.right() + 1), 1);  // centred
    // The widest text sets the box's width. Label 1 can be left out of the maximum because label 2
    // stands to its right.
    near(box.width() - (std::max({l0.right(), l2.right(), l3.right()}) + 1), 200);
    EXPECT_EQ(b0.top(), b1.top());
    near(b0.top() - (l3.bottom() + 1), 200);
    near(b1.left() - (b0.right() + 1), 200);
    EXPECT_NEAR(b0.left(), box.width() - (b1.right() + 1), 1);  // the pair is centred
    near(box.height() - (b0.bottom() + 1), 400);
    // Equal minimum and maximum sizes keep the user from resizing the box.
    EXPECT_EQ(box.minimumSize(), box.maximumSize());
  });
}

TEST(AboutBox, LabelDoubleClicksAnswer) {
  const struct {
    int index;
    const char* message;
  } cases[] = {{1, "なかなかいいソフトでしょ。"}, {2, "Revision=0063"}, {3, "痛い。つつかないでください。"}, {0, nullptr}};
  // Each case gets its own window, so the list of shown boxes holds only what this double-click
  // caused. The null message marks the label that must stay silent.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    TestWindow t;
    // Queued before the click, because a box without a scripted answer fails the test.
    if (c.message) t.dialogs.answer(MsgResult::Ok);
    WithAboutBox(t, [&](ABOUT& box) { QTest::mouseDClick(box.Label1[c.index], Qt::LeftButton); });
    if (!c.message) {
      EXPECT_TRUE(t.dialogs.shown().isEmpty());
      continue;
    }
    // Stops here on a wrong count, so that the first entry is not read from an empty list.
    ASSERT_EQ(t.dialogs.shown().size(), 1);
    const MessageBoxSpec& shown = t.dialogs.shown()[0].box;
    EXPECT_EQ(shown.text, QString::fromUtf8(c.message));
    EXPECT_EQ(shown.icon, MsgIcon::None);
    EXPECT_EQ(shown.buttons, MsgButtons::Ok);
    EXPECT_EQ(shown.title, "VOSKET");
  }
}

TEST(AboutBox, InquiryFormGoesToTheClipboardByteForByte) {
  TestWindow t;
  // A known earlier text shows that the command replaced the clipboard's content.
  t.desktop.clipboard = "before";
  t.dialogs.answer(MsgResult::Yes);
  WithAboutBox(t, [&](ABOUT& box) { QTest::mouseClick(box.Command1[0], Qt::LeftButton); });
  ASSERT_EQ(t.dialogs.shown().size(), 1);
  const MessageBoxSpec& ask = t.dialogs.shown()[0].box;
  EXPECT_EQ(ask.text, "Vosketの問い合わせフォームをクリップボードにコピーします。");
  EXPECT_EQ(ask.icon, MsgIcon::Information);
  EXPECT_EQ(ask.buttons, MsgButtons::YesNo);
  // Compared as UTF-8 bytes, so a changed line ending shows as well as a changed character.
  EXPECT_EQ(t.desktop.clipboard.toUtf8(), QByteArray(kInquiryForm));
}

TEST(AboutBox, AnsweringNoLeavesTheClipboardAlone) {
  TestWindow t;
  t.desktop.clipboard = "before";
  t.dialogs.answer(MsgResult::No);
  WithAboutBox(t, [&](ABOUT& box) { QTest::mouseClick(box.Command1[0], Qt::LeftButton); });
  EXPECT_EQ(t.desktop.clipboard, "before");
}

TEST(AboutBox, OkAndEscapeClose) {
  for (bool escape : {false, true}) {
    TestWindow t;
    WithAboutBox(t, [&](ABOUT& box) {
      // Shown explicitly, since a box that was never visible would meet the check below without
      // having been closed.
      box.show();
      if (escape) QTest::keyClick(&box, Qt::Key_Escape);
      else QTest::mouseClick(box.Command1[1], Qt::LeftButton);
      EXPECT_FALSE(box.isVisible());
    });
  }
}
