// SPDX-License-Identifier: GPL-3.0-or-later
// The About box on its own: its texts, its layout rules, the label messages and the inquiry form
// on the clipboard.
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "context/Settings.h"
#include "support/TestSupport.h"
#include "ui/ScreenUnits.h"
#include "ui/AboutDialog.h"

namespace {

// Builds the About box from fixed texts, with scripted message boxes and a recording desktop in
// place of the real ones, and checks what it shows and how it reacts. Clicks go to the box's own
// widgets; the messages they raise are answered from a queue filled beforehand and read back from
// dialogs.shown(), while the copied form ends in desktop.clipboard. Each test, or each pass of its
// loop, makes its own fixture, so neither answers nor clipboard carry over.
const AboutBoxTexts kTexts{
    .windowTitle = "Vosket 録音ツールについて",
    .comments = "",
    .productName = "Vosket",
    .version = "Ver 1.56",
    .revision = "Revision=0063",
    .maker = "Maker\nsupport@vosket.example",
    .inquiryForm = "SUB:form\r\n\r\n",
    .messageTitle = "VOSKET",
};

// The box takes both helpers, so they are declared before it: members are built in this order and
// destroyed in reverse, and the box goes first.
struct AboutFixture {
  AboutFixture() { FailOnUnexpectedBoxes(dialogs); }
  ScriptedDialogs dialogs;
  RecordingDesktop desktop;
  AboutDialog box{kTexts, dialogs, desktop};
};

}  // namespace

TEST(AboutDialog, ShowsItsTexts) {
  AboutFixture f;
  AboutDialog& box = f.box;
  EXPECT_EQ(box.windowTitle(), kTexts.windowTitle);
  EXPECT_EQ(box.commentsLabel->text(), "");
  EXPECT_EQ(box.productLabel->text(), "Vosket");
  EXPECT_EQ(box.versionLabel->text(), "Ver 1.56");
  EXPECT_EQ(box.makerLabel->text(), "Maker\nsupport@vosket.example");
  EXPECT_EQ(box.inquiryButton->text(), "問い合わせフォーム");
  EXPECT_EQ(box.okButton->text(), "了解");
  // Enter therefore presses this button.
  EXPECT_TRUE(box.okButton->isDefault());
  // Without an owner it shows the program's own icon.
  EXPECT_FALSE(box.iconLabel->pixmap().isNull());
  EXPECT_EQ(box.productLabel->font().pointSize(), 36);
  EXPECT_TRUE(box.productLabel->font().underline());
  const Qt::WindowFlags flags = box.windowFlags();
  EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint |
                        Qt::WindowSystemMenuHint));
}

// Positions follow the texts: rules checked to the pixel (design units are rounded to whole pixels).
TEST(AboutDialog, SizesItselfToItsTexts) {
  // The distances between neighbours are measured, not fixed coordinates, so the checks hold for
  // whatever size the font gives the labels.
  AboutFixture f;
  AboutDialog& box = f.box;
  const double upp = DesignUnitsPerPixel(&box);
  // Turns design units into pixels and allows one pixel for rounding, with a little more for the
  // division. If a pixel were 10 units, 200 units would be 20 pixels, and 19 to 21 would pass.
  auto near = [&](int pixels, double units) { EXPECT_NEAR(pixels, units / upp, 1.01); };
  const QRect pic = box.iconLabel->geometry(), l0 = box.commentsLabel->geometry(), l1 = box.productLabel->geometry(),
              l2 = box.versionLabel->geometry(), l3 = box.makerLabel->geometry(), b0 = box.inquiryButton->geometry(),
              b1 = box.okButton->geometry();
  near(pic.left(), 100);
  near(pic.top(), 100);
  // QRect's right() and bottom() are the last pixel inside, so 1 is added to get the first one
  // beyond before a gap is measured.
  near(l1.left() - (pic.right() + 1), 200);
  near(l1.top() - (l0.bottom() + 1), 200);
  near(l2.left() - (l1.right() + 1), 100);
  EXPECT_NEAR(l2.bottom(), l1.bottom(), 1);  // shared bottom line
  // The product name must not be cut off at its large font.
  EXPECT_GE(l1.width(), box.productLabel->fontMetrics().horizontalAdvance("Vosket"));
  near(l3.top() - (l1.bottom() + 1), 400);
  EXPECT_NEAR(l3.left(), box.width() - (l3.right() + 1), 1);  // centred
  // The widest row sets the box's width. The product label is left out because the version label
  // lies to its right.
  near(box.width() - (std::max({l0.right(), l2.right(), l3.right()}) + 1), 200);
  EXPECT_EQ(b0.top(), b1.top());
  near(b0.top() - (l3.bottom() + 1), 200);
  near(b1.left() - (b0.right() + 1), 200);
  EXPECT_NEAR(b0.left(), box.width() - (b1.right() + 1), 1);  // the pair is centred
  near(box.height() - (b0.bottom() + 1), 400);
  // Equal limits keep the user from resizing the box.
  EXPECT_EQ(box.minimumSize(), box.maximumSize());
}

TEST(AboutDialog, LabelDoubleClicksAnswer) {
  const struct {
    // A pointer to member, because each case makes a new box and the table exists before any of
    // them.
    QLabel* AboutDialog::*label;
    const char* message;  // nullptr: no box at all
  } cases[] = {{&AboutDialog::productLabel, "なかなかいいソフトでしょ。"},
               {&AboutDialog::versionLabel, "Revision=0063"},
               {&AboutDialog::makerLabel, "痛い。つつかないでください。"},
               {&AboutDialog::commentsLabel, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message ? c.message : "comments");
    AboutFixture f;
    // Queued before the double click, which brings up the message. The comments label gets no
    // answer, as it must show none.
    if (c.message) f.dialogs.answer(MsgResult::Ok);
    QTest::mouseDClick(f.box.*c.label, Qt::LeftButton);
    if (!c.message) {
      EXPECT_TRUE(f.dialogs.shown().isEmpty());
      continue;
    }
    // Stops here if there is no message, since the next line takes the first one.
    ASSERT_EQ(f.dialogs.shown().size(), 1);
    const MessageBoxSpec& shown = f.dialogs.shown()[0].box;
    // The version label answers with the revision given in the texts; the other two messages are
    // the box's own.
    EXPECT_EQ(shown.text, QString::fromUtf8(c.message));
    EXPECT_EQ(shown.icon, MsgIcon::None);
    EXPECT_EQ(shown.buttons, MsgButtons::Ok);
    EXPECT_EQ(shown.title, "VOSKET");
  }
}

// The form goes to the clipboard only when the user answers Yes.
TEST(AboutDialog, InquiryFormGoesToTheClipboardOnYes) {
  for (MsgResult answer : {MsgResult::Yes, MsgResult::No}) {
    SCOPED_TRACE(answer == MsgResult::Yes ? "yes" : "no");
    AboutFixture f;
    // A known content, so that a No can be seen to leave the clipboard alone.
    f.desktop.clipboard = "before";
    f.dialogs.answer(answer);
    QTest::mouseClick(f.box.inquiryButton, Qt::LeftButton);
    ASSERT_EQ(f.dialogs.shown().size(), 1);
    const MessageBoxSpec& ask = f.dialogs.shown()[0].box;
    EXPECT_EQ(ask.text, "Vosketの問い合わせフォームをクリップボードにコピーします。");
    EXPECT_EQ(ask.icon, MsgIcon::Information);
    EXPECT_EQ(ask.buttons, MsgButtons::YesNo);
    EXPECT_EQ(ask.defaultButton, MsgResult::Yes);
    EXPECT_EQ(ask.title, "VOSKET");
    EXPECT_EQ(f.desktop.clipboard, answer == MsgResult::Yes ? kTexts.inquiryForm : QString("before"));
  }
}

TEST(AboutDialog, OkAndEscapeClose) {
  for (bool escape : {false, true}) {
    SCOPED_TRACE(escape ? "escape" : "ok");
    AboutFixture f;
    // Shown first, or the check that it is no longer visible would hold without any key or click.
    f.box.show();
    if (escape) QTest::keyClick(&f.box, Qt::Key_Escape);
    else QTest::mouseClick(f.box.okButton, Qt::LeftButton);
    EXPECT_FALSE(f.box.isVisible());
    // A new QDialog's result already equals Rejected, so for Escape it is the visibility check
    // that proves the closing.
    EXPECT_EQ(f.box.result(), escape ? QDialog::Rejected : QDialog::Accepted);
  }
}
