// SPDX-License-Identifier: GPL-3.0-or-later
// While a command lets pending events run (File > New, the duplicate, the save and the cut all do),
// whatever starts another command is refused, and works again once it has returned.
#include <QAction>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <functional>
#include <gtest/gtest.h>

#include "support/TestSupport.h"
#include "support/WavFixture.h"
#include "ui/MarkInputDialog.h"

TEST(RunningCommand, WhatArrivesWhileACommandLetsEventsRunIsRefused) {
  // Both set mark 1, and so change its caption: from the position, or through the input dialog.
  const auto markCaptionChanged = [](TestWindow& t) { return FindAction(t.w(), "mnuEditMark1")->text() != QStringLiteral("マーク&1"); };
  const struct {
    const char* what;
    std::function<void(TestWindow&)> arrive;
    std::function<bool(TestWindow&)> happened;
  } cases[] = {
      {"a drop", [](TestWindow& t) { DragAndDropFiles(&t.w(), {t.path("b.wav")}); },
       [](TestWindow& t) { return t.document().path() == t.path("b.wav"); }},
      {"a double-click on the length", [](TestWindow& t) { QTest::mouseDClick(FindLabel(t.w(), "Label1_0"), Qt::LeftButton); },
       [](TestWindow& t) { return !t.dialogs.shown().isEmpty(); }},
      {"a shortcut", [](TestWindow& t) { QTest::keyClick(&t.w(), Qt::Key_D, Qt::ControlModifier); }, markCaptionChanged},
      {"a toolbar button", [](TestWindow& t) { FindToolBar(t.w(), "Toolbar2")->actions().constFirst()->trigger(); }, markCaptionChanged},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestWindow t;
    MainWindow& f = t.w();
    f.show();  // shortcuts work in the active window only
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    FindLabel(f, "Label1_0")->setText(QStringLiteral("長さ=0.9"));
    WriteFixtureWav(t.path("b.wav"), {}, FixtureData({}, 8));  // a drop loads only a real WAV file
    // What the arrival needs when it goes ahead: the minutes box, the mark input dialog.
    t.dialogs.answer(MsgResult::Ok);
    t.dialogs.handleModal([](QDialog& d) {
      static_cast<MarkInputDialog&>(d).accept();
      return 1;
    });

    QTimer::singleShot(0, &f, [&] { c.arrive(t); });
    f.context().letEventsRun();
    EXPECT_FALSE(c.happened(t)) << "went ahead in the middle of the command";

    c.arrive(t);
    EXPECT_TRUE(c.happened(t)) << "still refused after the command";
  }
}
