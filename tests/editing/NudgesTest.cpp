// SPDX-License-Identifier: GPL-3.0-or-later
// The nudges from the keyboard: the play position by 10 ms and by a frame at two rates, kept
// within the file and refused while recording, and the chosen mark with Alt.
#include <QAction>
#include <QKeySequence>
#include <gtest/gtest.h>

#include "editing/Marks.h"
#include "editing/Nudges.h"
#include "support/TestSupport.h"
#include "support/WavFixture.h"
#include "transport/Transport.h"

namespace {
// A test window with a one-second 16-bit mono file open in both the transport and the document.
// The file's length in frames equals the rate, so the tests can use the rate itself as the end of
// the file.
struct NudgeWindow : TestWindow {
  explicit NudgeWindow(int rate) {
    const QString file = path(QStringLiteral("a.wav"));
    const WavFixture format{rate, 16, 1};
    WriteFixtureWav(file, format, FixtureData(format, rate));  // one second
    w().context().transport.open(file);
    document().open(file);
  }
  Transport& transport() { return w().context().transport; }
  // Seeks first, so that a case does not depend on where the one before it ended, then triggers
  // the menu item and returns the resulting position in frames.
  qint64 nudge(const char* item, qint64 from) {
    transport().seek(from);
    action(QString::fromLatin1(item))->trigger();
    return transport().positionFrames();
  }
};
}  // namespace

TEST(Nudges, ThePositionMovesBy10MsOrAFrameWithinTheFile) {
  for (const int rate : {8000, 44100}) {
    NudgeWindow t(rate);
    ASSERT_EQ(t.transport().error(), DeviceError::None);
    // 10 ms is 80 frames at 8000 Hz and 441 at 44100 Hz, both whole numbers. Near an edge the step
    // is cut short rather than refused: 10 ms back from frame 3 gives 0, and 10 ms on from end - 3
    // gives end, one past the last frame.
    const qint64 ms10 = rate / 100, half = rate / 2, end = rate;
    const struct {
      const char* item;
      qint64 from, to;
    } cases[] = {
        {"mnuEditNudgeOn10ms", half, half + ms10},
        {"mnuEditNudgeBack10ms", half, half - ms10},
        {"mnuEditNudgeOnFrame", half, half + 1},
        {"mnuEditNudgeBackFrame", half, half - 1},
        {"mnuEditNudgeBack10ms", 3, 0},
        {"mnuEditNudgeBackFrame", 0, 0},
        {"mnuEditNudgeOn10ms", end - 3, end},
        {"mnuEditNudgeOnFrame", end, end},
    };
    for (const auto& c : cases) EXPECT_EQ(t.nudge(c.item, c.from), c.to) << rate << " " << c.item << " from " << c.from;
  }
}

TEST(Nudges, EachKeyBelongsToOneItemOfTheWindow) {
  TestWindow t;
  const struct {
    const char* item;
    QKeyCombination key;
  } cases[] = {
      {"mnuEditNudgeBack10ms", Qt::SHIFT | Qt::Key_Left},
      {"mnuEditNudgeOn10ms", Qt::SHIFT | Qt::Key_Right},
      {"mnuEditNudgeBackFrame", Qt::CTRL | Qt::Key_Left},
      {"mnuEditNudgeOnFrame", Qt::CTRL | Qt::Key_Right},
      {"mnuEditNudgeMarkBack10ms", Qt::ALT | Qt::SHIFT | Qt::Key_Left},
      {"mnuEditNudgeMarkOn10ms", Qt::ALT | Qt::SHIFT | Qt::Key_Right},
      {"mnuEditNudgeMarkBackFrame", Qt::ALT | Qt::CTRL | Qt::Key_Left},
      {"mnuEditNudgeMarkOnFrame", Qt::ALT | Qt::CTRL | Qt::Key_Right},
  };
  // Every action below the window is searched, not just the nudges, because Qt triggers neither of
  // two enabled actions that share a key in the same context.
  const QList<QAction*> all = t.w().findChildren<QAction*>();
  for (const auto& c : cases) {
    const QKeySequence key(c.key);
    EXPECT_EQ(t.action(QString::fromLatin1(c.item))->shortcut(), key) << c.item;
    qsizetype holders = 0;
    // shortcuts() also holds an action's alternative keys, which shortcut() above leaves out. Each
    // action that has the key adds one.
    for (const QAction* a : all) holders += a->shortcuts().contains(key);
    EXPECT_EQ(holders, 1) << c.item;
  }
}

TEST(Nudges, RefusedWhileRecording) {
  TestWindow t;
  Transport& transport = StartRecordingIntoNewFile(t);
  ASSERT_EQ(transport.state(), Transport::State::Recording);
  // Taken before the nudges: the test does not advance the sound card between here and the checks,
  // so the position must stay exactly the same.
  const qint64 at = transport.positionFrames();
  for (const char* item : {"mnuEditNudgeOn10ms", "mnuEditNudgeBackFrame"}) {
    t.action(QString::fromLatin1(item))->trigger();
    EXPECT_EQ(transport.state(), Transport::State::Recording) << item;
    EXPECT_EQ(transport.positionFrames(), at) << item;
  }
  transport.stop();
}

TEST(Nudges, AltMovesTheChosenMarkWithinTheFileAndItsCaptionFollows) {
  NudgeWindow t(8000);
  AppContext& c = t.w().context();
  // No mark chosen since the open: nothing moves.
  t.action(QStringLiteral("mnuEditNudgeMarkOn10ms"))->trigger();
  EXPECT_EQ(t.document().mark(1), Mark());

  SetMarkAt(c, 1, 4000);
  t.transport().seek(6000);
  onEditMark(c, 2);  // the last one set is the chosen one
  // Each row starts from the mark the row before it left: 6000 - 80 = 5920, + 1 = 5921, + 80 =
  // 6001, - 1 = 6000. The caption is rounded to the millisecond, so a single frame need not change
  // it: 5921 frames are 740.125 ms, still shown as 0.74.
  const struct {
    const char* item;
    qint64 to;
    const char* caption;
  } cases[] = {
      {"mnuEditNudgeMarkBack10ms", 5920, "ﾏｰｸ&2 0.74"},
      {"mnuEditNudgeMarkOnFrame", 5921, "ﾏｰｸ&2 0.74"},
      {"mnuEditNudgeMarkOn10ms", 6001, "ﾏｰｸ&2 0.75"},
      {"mnuEditNudgeMarkBackFrame", 6000, "ﾏｰｸ&2 0.75"},
  };
  for (const auto& k : cases) {
    t.action(QString::fromLatin1(k.item))->trigger();
    EXPECT_EQ(t.document().mark(2), Mark(k.to)) << k.item;
    EXPECT_EQ(t.action(QStringLiteral("mnuEditMark2"))->text(), QString::fromUtf8(k.caption)) << k.item;
  }
  EXPECT_EQ(t.document().mark(1), Mark(4000));
  EXPECT_EQ(t.transport().positionFrames(), 6000);  // the position stays

  // Kept within the file at both ends; mark 1, set from the strip, is now the chosen one.
  SetMarkAt(c, 1, 30);
  // 30 - 80 would be -50, so the mark stops at 0.
  t.action(QStringLiteral("mnuEditNudgeMarkBack10ms"))->trigger();
  EXPECT_EQ(t.document().mark(1), Mark(0));
  // 7990 + 80 would be 8070, so the mark stops at 8000, the file's length, and a further frame on
  // leaves it there.
  SetMarkAt(c, 1, 7990);
  t.action(QStringLiteral("mnuEditNudgeMarkOn10ms"))->trigger();
  EXPECT_EQ(t.document().mark(1), Mark(8000));
  t.action(QStringLiteral("mnuEditNudgeMarkOnFrame"))->trigger();
  EXPECT_EQ(t.document().mark(1), Mark(8000));
  // Mark 2 is still where the table above left it, as the nudges since then went to mark 1.
  EXPECT_EQ(t.document().mark(2), Mark(6000));
}
