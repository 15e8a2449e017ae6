// The checks that a cut passes before it touches the file, in their order, with their messages;
// and Cancel at the confirmation, which leaves everything as it was.
#include <QAction>
#include <gtest/gtest.h>

#include "editing/Cutting.h"
#include "support/TestSupport.h"

namespace {
// Runs the cut commands from a main window with its marks and unsaved flag set directly, and
// checks the message box that results. RunCut turns a Cut into the matching command, and the
// dialogs of the test window give the queued answer and record each box shown. One test covers the
// refusals, where a single OK box ends the command; the other passes every check and answers
// Cancel to the confirmation. Both then compare the state with what was set before, so the answer
// has to be queued and the state filled in before RunCut.
enum class Cut { Front, After, Both };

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
const QString kRelation = QStringLiteral("マーク1とマーク2の関係が不正です。取り出す範囲がありません。");
}  // namespace

TEST(CutChecks, EachFailingCheckShowsItsMessageAndEndsTheCommand) {
  // The unsaved flag is checked first, then mark 1, then mark 2, then their order, so cases with
  // several faults show which message wins. A mark that is empty or zero, whatever number type
  // holds it, counts as not made. Marks are compared in whole milliseconds: 699.6 and 700.4 both
  // become 700 and leave nothing between them.
  const struct {
    Cut cut;
    bool unsaved;
    MarkValue mark1, mark2;
    QString text;
    MsgIcon icon;
  } cases[] = {
      {Cut::Front, true, int32_t{500}, int32_t{900}, kSaveFirst, MsgIcon::Warning},
      {Cut::After, true, MarkValue{}, MarkValue{}, kSaveFirst, MsgIcon::Warning},  // before the marks
      {Cut::Both, true, MarkValue{}, MarkValue{}, kSaveFirst, MsgIcon::Warning},
      {Cut::Front, false, MarkValue{}, int32_t{900}, kMark1, MsgIcon::Information},
      {Cut::Front, false, int32_t{0}, int32_t{900}, kMark1, MsgIcon::Information},  // marked at the start
      {Cut::After, false, int32_t{500}, int16_t{0}, kMark2, MsgIcon::Information},
      {Cut::Both, false, MarkValue{}, MarkValue{}, kMark1, MsgIcon::Information},  // mark 1 first
      {Cut::Both, false, 0.0, int32_t{900}, kMark1, MsgIcon::Information},
      {Cut::Both, false, int32_t{500}, MarkValue{}, kMark2, MsgIcon::Information},
      {Cut::Both, false, int32_t{700}, 700.0, kRelation, MsgIcon::Information},
      {Cut::Both, false, int32_t{700}, int32_t{200}, kRelation, MsgIcon::Information},
      {Cut::Both, false, 700.4, 700.2, kRelation, MsgIcon::Information},
      {Cut::Both, false, 699.6, 700.4, kRelation, MsgIcon::Information},  // both are 700 whole ms
  };
  for (const auto& c : cases) {
    // Several cases share one message, so the number of the cut is added to tell them apart in a
    // failure.
    SCOPED_TRACE(c.text.toStdString() + " / cut " + std::to_string(static_cast<int>(c.cut)));
    TestWindow t;
    MainWindow& f = t.w();
    f.state.unsaved = c.unsaved;
    t.state.Marks[1] = c.mark1;
    t.state.Marks[2] = c.mark2;
    // OK would also accept a confirmation, so a check that let the command through would show up
    // as a second box or a different one.
    t.dialogs.answer(MsgResult::Ok);
    RunCut(f, c.cut);
    // This has to stop the test when it fails, since the next line reads the first box.
    ASSERT_EQ(t.dialogs.shown().size(), 1);
    const MessageBoxSpec& box = t.dialogs.shown()[0].box;
    EXPECT_EQ(box.text, c.text);
    EXPECT_EQ(box.icon, c.icon);
    EXPECT_EQ(box.buttons, MsgButtons::Ok);
    EXPECT_EQ(box.title, QStringLiteral("VOSKET"));
    EXPECT_EQ(f.state.unsaved, c.unsaved);
    // The marks keep their exact value: rounding to milliseconds serves the comparison and must
    // not be written back.
    EXPECT_EQ(t.state.Marks[1], c.mark1);
    EXPECT_EQ(t.state.Marks[2], c.mark2);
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
    // Both marks are made, in order and apart, and nothing is unsaved, so each of the three cuts
    // gets as far as its confirmation.
    t.state.Marks[1] = int32_t{200};
    t.state.Marks[2] = 700.5;
    // These captions and the panel text below are markers put in by hand; a command that refreshed
    // either before the answer would replace them.
    FindAction(f, "mnuEditMark1")->setText(QStringLiteral("ﾏｰｸ&1 0.2"));
    FindAction(f, "mnuEditMark2")->setText(QStringLiteral("ﾏｰｸ&2  0.7"));
    f.setPanelText(MainView::Panel::Message, QStringLiteral("before"));
    t.dialogs.answer(MsgResult::Cancel);
    RunCut(f, c.cut);
    ASSERT_EQ(t.dialogs.shown().size(), 1);
    const MessageBoxSpec& box = t.dialogs.shown()[0].box;
    EXPECT_EQ(box.text, c.text);
    EXPECT_EQ(box.icon, MsgIcon::Warning);
    EXPECT_EQ(box.buttons, MsgButtons::OkCancel);
    // Cancel is the default button, so confirming the box without choosing keeps the recording.
    EXPECT_EQ(box.defaultButton, MsgResult::Cancel);
    EXPECT_EQ(t.state.Marks[1], MarkValue{int32_t{200}});
    EXPECT_EQ(t.state.Marks[2], MarkValue{700.5});
    EXPECT_EQ(FindAction(f, "mnuEditMark1")->text(), QStringLiteral("ﾏｰｸ&1 0.2"));
    EXPECT_EQ(FindAction(f, "mnuEditMark2")->text(), QStringLiteral("ﾏｰｸ&2  0.7"));
    EXPECT_EQ(f.panelText(MainView::Panel::Message), QStringLiteral("before"));
  }
}
