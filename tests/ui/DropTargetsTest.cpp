// SPDX-License-Identifier: GPL-3.0-or-later
// Files dragged onto the window and its controls: which data is taken, and by which widgets.
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QSet>
#include <QUrl>
#include <gtest/gtest.h>

#include "support/TestSupport.h"
#include "support/WavFixture.h"
#include "ui/DropTargets.h"

namespace {

// Sends made-up drag and drop events to widgets and looks at what they accept and which file the
// document then holds. The rule for the data is tested first by itself, through AllowedDropAction,
// then through each widget of a real main window, and last DropFiles is called directly with an
// empty list. sendEvent returns only after the widget has handled the event, so the results can be
// read at once. The events only point to the mime data, which the caller must keep alive until
// then.
std::unique_ptr<QMimeData> Text(const QString& text) {
  auto data = std::make_unique<QMimeData>();
  data->setText(text);
  return data;
}

// Sends a drag-enter to the widget as Qt would; returns the action it accepted, or Ignore.
Qt::DropAction DragEnter(QWidget* target, const QMimeData& data, Qt::DropActions offered) {
  QDragEnterEvent e(QPoint(2, 2), offered, &data, Qt::LeftButton, Qt::NoModifier);
  // Starts out ignored, so that an accepted event at the end is the widget's own doing.
  e.ignore();
  QCoreApplication::sendEvent(target, &e);
  return e.isAccepted() ? e.dropAction() : Qt::IgnoreAction;
}

// Returns whether the widget took the drop. By default copy and move are both offered.
bool Drop(QWidget* target, const QMimeData& data, Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction) {
  QDropEvent e(QPointF(2, 2), offered, &data, Qt::LeftButton, Qt::NoModifier);
  e.ignore();
  QCoreApplication::sendEvent(target, &e);
  return e.isAccepted();
}

TEST(DragOver, OnlyLocalFilesAndOnlyAsCopy) {
  auto files = Files({"/tmp/a.wav"});
  auto text = Text("/tmp/a.wav");
  auto image = std::make_unique<QMimeData>();
  image->setImageData(QVariant::fromValue(QColor(Qt::red)));
  auto remote = std::make_unique<QMimeData>();
  remote->setUrls({QUrl("https://example.org/a.wav")});
  auto mixed = std::make_unique<QMimeData>();
  // One remote address among the names is enough to refuse the whole drag; the local file is not
  // taken by itself.
  mixed->setUrls({QUrl::fromLocalFile("/tmp/a.wav"), QUrl("https://example.org/b.wav")});
  auto noNames = std::make_unique<QMimeData>();
  // The list is empty but its format is present, and that is enough for the drag to be allowed.
  // That nothing gets loaded is left to DropFiles, tested at the end.
  noNames->setData("text/uri-list", QByteArray());

  // Copy has to be among the actions offered: with copy and move the answer is copy, with move
  // alone it is a refusal.
  const struct {
    const char* what;
    const QMimeData* data;
    Qt::DropActions offered;
    Qt::DropAction allowed;
  } cases[] = {
      {"files, copy or move", files.get(), Qt::CopyAction | Qt::MoveAction, Qt::CopyAction},
      {"files, copy or link", files.get(), Qt::CopyAction | Qt::LinkAction, Qt::CopyAction},
      {"files, move only", files.get(), Qt::MoveAction, Qt::IgnoreAction},
      {"text", text.get(), Qt::CopyAction, Qt::IgnoreAction},
      {"image", image.get(), Qt::CopyAction, Qt::IgnoreAction},
      {"remote url", remote.get(), Qt::CopyAction, Qt::IgnoreAction},
      {"local and remote", mixed.get(), Qt::CopyAction, Qt::IgnoreAction},
      {"file list without names", noNames.get(), Qt::CopyAction, Qt::CopyAction},
  };
  for (const auto& c : cases) EXPECT_EQ(AllowedDropAction(c.data, c.offered), c.allowed) << c.what;
}

TEST(DropTargets, EveryTargetTakesFilesAndRefusesText) {
  TestWindow t;
  // The window, its labels, the transport bar, the status bar, the slider and both toolbars, and
  // no other widget.
  QList<QWidget*> targets{&t.w()};
  for (const char* name : {"Label1_0", "Label1_1", "Label1_2", "Label1_3", "lblCanRecoadTime", "lblDiskFree",
                           "MMControl1", "StatusBar1", "Slider1", "Toolbar1", "Toolbar2"}) {
    targets << t.w().findChild<QWidget*>(QString::fromLatin1(name));
    // Stops the test on a name that is not found, before the null pointer is used below.
    ASSERT_NE(targets.last(), nullptr) << name;
  }
  // findChildren does not return the window itself, so it is put in by hand; its own acceptDrops
  // is checked in the loop further down.
  QList<QWidget*> accepting{&t.w()};
  for (QWidget* w : t.w().findChildren<QWidget*>()) {
    if (w->acceptDrops()) accepting << w;
  }
  // Compared as sets because the two lists are in different orders. Equality works both ways: a
  // listed widget that refuses drops fails, and so does an unlisted one that accepts them.
  EXPECT_EQ(QSet<QWidget*>(accepting.begin(), accepting.end()), QSet<QWidget*>(targets.begin(), targets.end()));
  // The window and the 11 names. A name listed twice would vanish in the sets above but shows
  // here.
  ASSERT_EQ(targets.size(), 12);
  int n = 0;
  for (QWidget* target : targets) {
    const QString name = target->objectName();
    EXPECT_TRUE(target->acceptDrops()) << name.toStdString();
    EXPECT_EQ(DragEnter(target, *Text("hello"), Qt::CopyAction), Qt::IgnoreAction) << name.toStdString();
    EXPECT_EQ(DragEnter(target, *Files({t.path("a.wav")}), Qt::CopyAction | Qt::MoveAction), Qt::CopyAction)
        << name.toStdString();

    // Three names: only the first, in the drop's own order, is loaded.
    const QString first = t.path(QStringLiteral("first%1.wav").arg(n++));
    // Only the first file is written; second.wav and third.wav do not exist. The name changes with
    // every target, from first0.wav to first11.wav, so the path left by the previous target cannot
    // pass for this one's.
    WriteFixtureWav(first, {}, FixtureData({}, 8));
    EXPECT_TRUE(Drop(target, *Files({first, t.path("second.wav"), t.path("third.wav")}))) << name.toStdString();
    EXPECT_EQ(t.document().path(), first) << name.toStdString();

    EXPECT_FALSE(Drop(target, *Text(t.path("x.wav"))));
    EXPECT_EQ(t.document().path(), first) << "a text drop loads nothing";
  }
  EXPECT_TRUE(t.dialogs.shown().isEmpty());
}

TEST(DropFiles, AListWithoutNamesLoadsNothing) {
  TestWindow t;
  // Gives the document a path beforehand, so that a load or a reset would show as a change.
  t.document().setPath(t.path("open.wav"));
  auto noNames = std::make_unique<QMimeData>();
  noNames->setData("text/uri-list", QByteArray());
  DropFiles(t.w().context(), *noNames);
  EXPECT_EQ(t.document().path(), t.path("open.wav"));
  EXPECT_TRUE(t.dialogs.shown().isEmpty());
}

}  // namespace
