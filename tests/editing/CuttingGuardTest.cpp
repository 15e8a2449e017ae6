// SPDX-License-Identifier: GPL-3.0-or-later
// What arrives while cut both lets pending events run between its steps (a drop, a label
// double-click, a shortcut) is refused: the cut goes on with the file and marks it was confirmed
// for, and nothing else changes.
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "CutWindow.h"
#include "context/Refresh.h"

TEST(CutBoth, RefusesWhatArrivesWhileItLetsEventsRun) {
  const QString kFirstStep = QStringLiteral("マーク2以後を削除しています。");
  const QString kSecondStep = QStringLiteral("マーク1以前を削除しています。");
  const struct {
    const char* what;
    QString step;  // the status text of the event pass it arrives in
    std::function<void(MainWindow&, const QString& other)> arrive;
  } cases[] = {
      {"a drop on the window", kFirstStep,
       [](MainWindow& f, const QString& other) { EXPECT_FALSE(DragAndDropFiles(&f, {other})); }},
      {"a drop on a label in the second pass", kSecondStep,
       [](MainWindow& f, const QString& other) { EXPECT_FALSE(DragAndDropFiles(FindLabel(f, "Label1_1"), {other})); }},
      {"a double-click on the length", kFirstStep,
       [](MainWindow& f, const QString&) { QTest::mouseDClick(FindLabel(f, "Label1_0"), Qt::LeftButton); }},
      {"the direct mark input key", kFirstStep,
       [](MainWindow& f, const QString&) { QTest::keyClick(&f, Qt::Key_D, Qt::ControlModifier); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CutWindow t;
    t.open({8000, 8, 1}, 7200);  // 900 ms
    const QString other = t.path(QStringLiteral("other.wav"));
    const QByteArray otherData = FixtureData({8000, 8, 1}, 4000);
    WriteFixtureWav(other, {8000, 8, 1}, otherData);
    MainWindow& f = t.w();
    f.show();  // shortcuts work in the active window only
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    t.document().setPath(t.file);
    RefreshAfterOpen(f.context());
    t.document().setMark(1, t.at(200));
    t.document().setMark(2, t.at(700));

    bool arrived = false;
    QTimer probe;
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, [&] {
      if (arrived || f.panelText(MainView::Panel::Message) != c.step) return;
      arrived = true;
      c.arrive(f, other);
    });
    probe.start();
    t.run(Cut::Both);
    probe.stop();

    ASSERT_TRUE(arrived);
    EXPECT_EQ(t.dialogs.shown().size(), 1);  // the confirmation alone
    EXPECT_TRUE(ReadFixtureData(t.file) == t.between(200, 700));
    EXPECT_TRUE(ReadFixtureData(other) == otherData);
    EXPECT_EQ(t.document().path(), t.file);
    EXPECT_EQ(f.context().document.path(), t.file);
    EXPECT_EQ(t.document().mark(1), Mark());
    EXPECT_EQ(t.document().mark(2), Mark());
  }
}
