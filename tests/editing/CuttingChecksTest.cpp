// SPDX-License-Identifier: GPL-3.0-or-later
// The checks that a cut passes before it touches the file, in their order, with their messages;
// and Cancel at the confirmation, which leaves everything as it was.
#include <QAction>
#include <gtest/gtest.h>

#include "editing/Cutting.h"
#include "support/TestSupport.h"

namespace {
// Runs the three cut commands up to the first box they show and compares that box, and the
// document afterwards, with a table. Each row builds its own TestWindow, sets the marks, queues
// one answer and only then calls RunCut, because the box is shown and answered inside the command.
// No sound file is opened here, so the marks are bare frame numbers.
enum class Cut { Front, After, Both };

// Calls the command handlers directly with the window's context, so no menu action has to be found
// or enabled first.
void RunCut(MainWindow& f, Cut cut) {
  switch (cut) {
    case Cut::Front: onEditCutBeforeMark1(f.context()); break;
    case Cut::After: onEditCutAfterMark2(f.context()); break;
    case Cut::Both: onEditKeepBetweenMarks(f.context()); break;
  }
}

const QString kSaveFirst = QStringLiteral("一旦保存してから実行してください");
const QString kMark1 = QStringLiteral("マーク1がされていません");
const QString kMark2 = QStringLiteral("マーク2がされていません");
// Mark 1 must lie strictly before mark 2: 5600 with 5600 leaves an empty range, and 5601 with 5600
// is already reversed.
const QString kRelation = QStringLiteral("マーク1とマーク2の関係が不正です。取り出す範囲がありません。");
}  // namespace

TEST(CutChecks, EachFailingCheckShowsItsMessageAndEndsTheCommand) {
  const struct {
    Cut cut;
    bool unsaved;
    // Mark() is unset, while Mark(0) is a set mark on the first frame.
    Mark mark1, mark2;
    QString text;
    MsgIcon icon;
  } cases[] = {
      {Cut::Front, true, Mark(4000), Mark(7200), kSaveFirst, MsgIcon::Warning},
      {Cut::After, true, Mark(), Mark(), kSaveFirst, MsgIcon::Warning},  // before the marks
      {Cut::Both, true, Mark(), Mark(), kSaveFirst, MsgIcon::Warning},
      {Cut::Front, false, Mark(), Mark(7200), kMark1, MsgIcon::Information},
      {Cut::After, false, Mark(4000), Mark(), kMark2, MsgIcon::Information},
      {Cut::Both, false, Mark(), Mark(), kMark1, MsgIcon::Information},  // mark 1 first
      {Cut::Both, false, Mark(), Mark(0), kMark1, MsgIcon::Information},
      {Cut::Both, false, Mark(4000), Mark(), kMark2, MsgIcon::Information},
      {Cut::Both, false, Mark(5600), Mark(5600), kRelation, MsgIcon::Information},
      {Cut::Both, false, Mark(5600), Mark(1600), kRelation, MsgIcon::Information},
      {Cut::Both, false, Mark(5601), Mark(5600), kRelation, MsgIcon::Information},  // one frame apart
  };
  for (const auto& c : cases) {
    // Several rows share a text, so the number of the cut is added: 0 front, 1 after, 2 both.
    SCOPED_TRACE(c.text.toStdString() + " / cut " + std::to_string(static_cast<int>(c.cut)));
    TestWindow t;
    MainWindow& f = t.w();
    f.context().document.setUnsaved(c.unsaved);
    t.document().setMark(1, c.mark1);
    t.document().setMark(2, c.mark2);
    t.dialogs.answer(MsgResult::Ok);
    RunCut(f, c.cut);
    // A single box shows that the command ended at the failed check and never reached its
    // confirmation. It is an ASSERT because the next line indexes the list.
    ASSERT_EQ(t.dialogs.shown().size(), 1);
    const MessageBoxSpec& box = t.dialogs.shown()[0].box;
    EXPECT_EQ(box.text, c.text);
    EXPECT_EQ(box.icon, c.icon);
    EXPECT_EQ(box.buttons, MsgButtons::Ok);
    EXPECT_EQ(box.title, QStringLiteral("VOSKET"));
    EXPECT_EQ(f.context().document.isUnsaved(), c.unsaved);
    EXPECT_EQ(t.document().mark(1), c.mark1);
    EXPECT_EQ(t.document().mark(2), c.mark2);
  }
}

TEST(CutChecks, CancelAtTheConfirmationChangesNothing) {
  const struct { Cut cut; QString text; } cases[] = {
      {Cut::Front, QStringLiteral("先頭からマーク1位置までを削除します。")},
      {Cut::After, QStringLiteral("マーク2位置から最後までを削除します。")},
      {Cut::Both, QStringLiteral("マーク1以前とマーク2以後を削除します。")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    TestWindow t;
    MainWindow& f = t.w();
    t.document().setMark(1, Mark(1600));
    t.document().setMark(2, Mark(5604));
    // The captions come after the marks, since setMark rewrites them and would replace these
    // texts.
    FindAction(f, "mnuEditMark1")->setText(QStringLiteral("ﾏｰｸ&1 0.2"));
    FindAction(f, "mnuEditMark2")->setText(QStringLiteral("ﾏｰｸ&2  0.7"));
    // A cut writes its progress to this panel, so finding the text unchanged shows that no step
    // began.
    f.setPanelText(MainView::Panel::Message, QStringLiteral("before"));
    t.dialogs.answer(MsgResult::Cancel);
    RunCut(f, c.cut);
    ASSERT_EQ(t.dialogs.shown().size(), 1);
    const MessageBoxSpec& box = t.dialogs.shown()[0].box;
    EXPECT_EQ(box.text, c.text);
    EXPECT_EQ(box.icon, MsgIcon::Warning);
    EXPECT_EQ(box.buttons, MsgButtons::OkCancel);
    // With Cancel as the default, pressing Enter alone deletes nothing.
    EXPECT_EQ(box.defaultButton, MsgResult::Cancel);
    EXPECT_EQ(t.document().mark(1), Mark(1600));
    EXPECT_EQ(t.document().mark(2), Mark(5604));
    EXPECT_EQ(FindAction(f, "mnuEditMark1")->text(), QStringLiteral("ﾏｰｸ&1 0.2"));
    EXPECT_EQ(FindAction(f, "mnuEditMark2")->text(), QStringLiteral("ﾏｰｸ&2  0.7"));
    EXPECT_EQ(f.panelText(MainView::Panel::Message), QStringLiteral("before"));
  }
}
