// The rows of the main window for each toolbar state, the refresh of position and length, and a
// rendering of the window in which every Japanese caption is drawn with real glyphs.
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSlider>
#include <QStatusBar>
#include <QTest>
#include <QTextLayout>
#include <QToolBar>
#include <QToolTip>
#include <limits>
#include <gtest/gtest.h>

#include "context/Refresh.h"
#include "ui/ElidedLabel.h"
#include "ui/MainLayout.h"
#include "ui/ScreenUnits.h"
#include "context/Settings.h"
#include "context/SystemHelpers.h"
#include "transport/Transport.h"
#include "ui/TransportBar.h"
#include "support/TestSupport.h"

TEST(MainLayout, TopsAndClientHeightForEachToolbarState) {
  const struct { bool tb1, tb2; int labels, slider, control, client; } cases[] = {
      {true, true, 840, 1260, 1680, 2520},
      {false, true, 420, 840, 1260, 2100},
      {true, false, 420, 840, 1260, 2100},
      {false, false, 0, 420, 840, 1680},
  };
  for (const auto& c : cases) {
    const MainLayout l = ComputeMainLayout(c.tb1, c.tb2);
    EXPECT_EQ(l.labelRowTop, c.labels);
    EXPECT_EQ(l.sliderTop, c.slider);
    EXPECT_EQ(l.controlRowTop, c.control);
    EXPECT_EQ(l.clientHeight, c.client);
  }
}

TEST(MainLayout, ToolbarCommandsMoveTheRowsAndResizeTheWindow) {
  TestWindow t;
  MainWindow& w = t.w();
  w.startUp();
  w.show();
  FindAction(w, "mnuOptionShowOverview")->trigger();  // the strip's own row is checked with the strip
  const double upp = DesignUnitsPerPixel(&w);
  auto units = [&](int pixels) { return static_cast<int>(std::lround(pixels * upp / 15.0) * 15); };
  const int fullHeight = w.height();
  const QRect sliderBefore = FindSlider(w)->geometry();

  FindAction(w, "mnuOptionShowToolBar1")->trigger();  // hide toolbar 1
  EXPECT_FALSE(FindAction(w, "mnuOptionShowToolBar1")->isChecked());
  EXPECT_TRUE(FindToolBar(w, "Toolbar1")->isHidden());
  EXPECT_EQ(units(FindLabel(w, "lblDiskFree")->y()), 420);
  EXPECT_EQ(units(FindSlider(w)->y()), 840);
  EXPECT_EQ(units(FindTransportBar(w)->y()), 1260);
  EXPECT_EQ(units(FindLabel(w, "Label1_1")->y()), 1260);
  EXPECT_EQ(units(FindLabel(w, "Label1_0")->y()), 1260);  // the length label stays in the control row
  EXPECT_EQ(units(fullHeight - w.height()), 420);
  EXPECT_EQ(FindToolBar(w, "Toolbar2")->y(), 0);

  FindAction(w, "mnuOptionShowToolBar2")->trigger();  // hide both
  EXPECT_EQ(units(FindLabel(w, "lblDiskFree")->y()), 0);
  EXPECT_EQ(units(w.centralWidget()->height()), 1680 + 360);
  EXPECT_EQ(units(FindLabel(w, "Label1_0")->y()), 840);  // inside the client area, not below it
  EXPECT_LT(FindLabel(w, "Label1_0")->geometry().bottom(), w.centralWidget()->height());

  FindAction(w, "mnuOptionShowToolBar1")->trigger();
  FindAction(w, "mnuOptionShowToolBar2")->trigger();  // both shown again: the placement of before
  EXPECT_EQ(FindSlider(w)->geometry(), sliderBefore);
  EXPECT_EQ(w.height(), fullHeight);
  EXPECT_EQ(FindToolBar(w, "Toolbar1")->y(), 0);
  EXPECT_EQ(FindToolBar(w, "Toolbar2")->y(), FindToolBar(w, "Toolbar1")->height());
  EXPECT_EQ(units(w.centralWidget()->height()), 2520 + 360);
  EXPECT_EQ(FindStatusBar(w)->geometry().bottom() + 1, w.centralWidget()->height());

  // The level meter's row lies between the control row and the status bar; hiding it gives the
  // window back its height.
  QWidget* meter = w.findChild<QWidget*>(QStringLiteral("LevelMeter"));
  EXPECT_GE(meter->y(), FindTransportBar(w)->geometry().bottom());
  EXPECT_LE(meter->geometry().bottom(), FindStatusBar(w)->y());
  FindAction(w, "mnuOptionShowLevelMeter")->trigger();
  EXPECT_TRUE(meter->isHidden());
  EXPECT_EQ(units(w.centralWidget()->height()), 2520);
  EXPECT_EQ(FindStatusBar(w)->geometry().bottom() + 1, w.centralWidget()->height());
}

TEST(MainLayout, RefreshWithNothingOpen) {
  TestWindow t;
  FindLabel(t.w(), "Label1_1")->setText("位置=12");
  FindSlider(t.w())->setMaximum(40);
  FindSlider(t.w())->setValue(12);
  RefreshAfterOpen(t.w().context());
  EXPECT_EQ(FindLabel(t.w(), "Label1_1")->text(), "位置=0.000");
  EXPECT_EQ(FindLabel(t.w(), "Label1_0")->text(), "長さ=0.000");
  EXPECT_EQ(FindSlider(t.w())->value(), 0);
  EXPECT_EQ(FindSlider(t.w())->maximum(), 1);
  EXPECT_EQ(FindSlider(t.w())->tickInterval(), 0);
}

namespace {
// True when every character of text has a glyph in the fonts Qt picks for it.
bool drawnWithGlyphs(const QString& text, const QFont& font) {
  QString plain = text;
  plain.remove('&');
  QTextLayout layout(plain, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  for (const QGlyphRun& run : layout.glyphRuns()) {
    for (quint32 index : run.glyphIndexes()) {
      if (index == 0) return false;  // .notdef: the "tofu" box
    }
  }
  return !layout.glyphRuns().isEmpty() || plain.trimmed().isEmpty();
}
}  // namespace

TEST(MainWindowRendering, JapaneseCaptionsHaveGlyphs) {
  TestWindow t;
  MainWindow& w = t.w();
  w.startUp();
  w.show();
  const QString png = QCoreApplication::applicationDirPath() + "/main-window.png";
  ASSERT_TRUE(w.grab().save(png));

  QStringList texts;
  for (QAction* top : w.menuBar()->actions()) {
    texts << top->text();
    for (QAction* a : top->menu()->actions()) texts << a->text();
  }
  for (QLabel* l : w.findChildren<QLabel*>()) texts << l->text();
  for (const QString& text : texts) {
    EXPECT_TRUE(drawnWithGlyphs(text, w.menuBar()->font())) << text.toStdString();
  }
}

namespace {
// The text a label draws: a plain QLabel draws its whole text.
QString DrawnText(const QLabel& label) {
  const auto* elided = qobject_cast<const ElidedLabel*>(&label);
  return elided ? elided->shownText() : label.text();
}
}  // namespace

TEST(MainWindowRendering, EveryLabelShowsItsWholeText) {
  TestWindow t;
  MainWindow& w = t.w();
  w.startUp();
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  // The most free space a fixed-point byte count holds, and the slowest format of the format dialog.
  const FixedPoint hugeDisk = std::numeric_limits<FixedPoint>::max();
  auto* msgPanel = FindStatusBar(w)->findChild<QLabel*>("Msg");
  ASSERT_NE(msgPanel, nullptr);
  const struct {
    QLabel* label;
    QString text;
  } cases[] = {
      {FindLabel(w, "lblDiskFree"), FreeSpaceText(hugeDisk)},
      {FindLabel(w, "lblCanRecoadTime"), QStringLiteral("115日13時間38分9秒")},
      {FindLabel(w, "lblCanRecoadTime"), QStringLiteral("20日18時間1分27秒")},
      {FindLabel(w, "lblCanRecoadTime"), SecondsToText(RecordableSeconds(hugeDisk, 1, 8000, 8))},
      {FindLabel(w, "Label1_0"), QStringLiteral("長さ=536870.912")},  // 4 GiB of 8000 Hz, 8 bits, mono
      {FindLabel(w, "Label1_0"), QStringLiteral("録音タイマー")},
      {FindLabel(w, "Label1_1"), QStringLiteral("位置=536870.912")},
      {FindLabel(w, "Label1_2"), QStringLiteral("録音可能時間")},
      {FindLabel(w, "Label1_3"), QStringLiteral("DiskFree")},
      {msgPanel, QStringLiteral("/home/user/ドキュメント/録音/2024年の会議/第12回定例会議の録音（午後の部）.wav")},
  };
  // What a user sees in practice is never cut: the free space of a 10 TB disk, a recordable time
  // of up to 999 days.
  const QString wholeTexts[] = {FreeSpaceText(FixedPoint{10'000'000'000'000} * 10'000), QStringLiteral("999日23時間59分59秒"),
                                QStringLiteral("115日13時間38分9秒"), QStringLiteral("5日5時間58分34秒")};
  for (const QString& text : wholeTexts) {
    QLabel* label = text.endsWith(QStringLiteral("秒")) ? FindLabel(w, "lblCanRecoadTime") : FindLabel(w, "lblDiskFree");
    label->setText(text);
    EXPECT_EQ(DrawnText(*label), text) << text.toStdString();
  }
  EXPECT_LE(FindLabel(w, "lblCanRecoadTime")->geometry().right(), w.centralWidget()->width()) << "the label lies inside the window";
  for (const auto& c : cases) {
    c.label->setText(c.text);
    const QString drawn = DrawnText(*c.label);
    const std::string what = c.label->objectName().toStdString() + " " + c.text.toStdString();
    EXPECT_LE(c.label->fontMetrics().horizontalAdvance(drawn), c.label->contentsRect().width()) << what;
    EXPECT_EQ(c.label->text(), c.text) << "commands read the whole caption: " << what;
    if (drawn == c.text) continue;
    // Cut at its end, never at its start, and the whole text on hovering.
    EXPECT_TRUE(drawn.endsWith(QStringLiteral("…")) && c.text.startsWith(drawn.chopped(1))) << what;
    const QPoint centre = c.label->rect().center();
    QHelpEvent hover(QEvent::ToolTip, centre, c.label->mapToGlobal(centre));
    QApplication::sendEvent(c.label, &hover);
    EXPECT_EQ(QToolTip::text(), c.text) << what;
    QToolTip::hideText();
  }
}
