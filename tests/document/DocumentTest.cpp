// SPDX-License-Identifier: GPL-3.0-or-later
// The open file as one document: opening clears its marks, a mark at frame 0 is a mark, and the
// window's title, mark captions and slider follow its signals.
#include <gtest/gtest.h>

#include <QAction>
#include <QSignalSpy>
#include <QSlider>

#include "document/Document.h"
#include "support/TestSupport.h"

namespace {

TEST(Document, OpeningClearsBothMarksAndAMarkAtFrameZeroIsSet) {
  Document d;
  QSignalSpy marks(&d, &Document::marksChanged);
  d.setMark(1, Mark(0));
  d.setMark(2, Mark(4410));
  d.setMark(3, Mark(1));  // no such mark: nothing changes
  EXPECT_TRUE(d.mark(1).isSet());
  EXPECT_EQ(d.mark(1).frame(), 0);
  EXPECT_EQ(d.mark(2), Mark(4410));
  EXPECT_FALSE(d.mark(3).isSet());
  EXPECT_EQ(marks.count(), 2);
  d.setUnsaved(true);

  QSignalSpy path(&d, &Document::pathChanged);
  d.open(QStringLiteral("/music/a.wav"));
  EXPECT_EQ(d.path(), QStringLiteral("/music/a.wav"));
  EXPECT_FALSE(d.mark(1).isSet());
  EXPECT_FALSE(d.mark(2).isSet());
  EXPECT_FALSE(d.isUnsaved());
  EXPECT_EQ(path.count(), 1);

  // The same file opened again is told too, so that whatever shows it is brought back.
  d.setMark(1, Mark(7));
  d.open(QStringLiteral("/music/a.wav"));
  EXPECT_EQ(path.count(), 2);
  EXPECT_FALSE(d.mark(1).isSet());

  // Moving to another name (a duplicate) keeps the marks.
  d.setMark(2, Mark(0));
  d.setPath(QStringLiteral("/music/b.wav"));
  EXPECT_EQ(d.path(), QStringLiteral("/music/b.wav"));
  EXPECT_EQ(d.mark(2), Mark(0));
}

TEST(Document, TheWindowFollowsItsSignals) {
  TestWindow t;
  Document& d = t.document();
  d.open(t.path("a.wav"));
  EXPECT_EQ(t.w().windowTitle(), t.path("a.wav") + QStringLiteral(" - Vosket"));

  // With no file open the marks are on the time line of new recordings.
  t.state.Frequency = 8000;
  const struct {
    int index;
    Mark mark;
    Document::MarkOrigin origin;
    const char* caption;
  } cases[] = {
      {1, Mark(0), Document::MarkOrigin::Place, "ﾏｰｸ&1 0"},
      {2, Mark(12000), Document::MarkOrigin::Place, "ﾏｰｸ&2 1.5"},
      {1, Mark(24), Document::MarkOrigin::Typed, "ﾏｰｸ&1  0.003"},
      {2, Mark(), Document::MarkOrigin::Typed, "ﾏｰｸ&2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    d.setMark(c.index, c.mark, c.origin);
    EXPECT_EQ(t.action(QStringLiteral("mnuEditMark%1").arg(c.index))->text(), QString::fromUtf8(c.caption));
  }
  d.open(t.path("b.wav"));
  EXPECT_EQ(t.action("mnuEditMark1")->text(), QStringLiteral("ﾏｰｸ&1"));
  EXPECT_EQ(t.w().windowTitle(), t.path("b.wav") + QStringLiteral(" - Vosket"));

  d.setRecordingUnderWay(true);
  EXPECT_FALSE(t.slider()->isEnabled());
  d.setRecordingUnderWay(false);
  EXPECT_TRUE(t.slider()->isEnabled());
}

}  // namespace
