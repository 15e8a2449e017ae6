// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of the main window as shown and hidden, resized and in other styles, fonts and scales, the refresh of position and length, and a
// rendering of the window in which every Japanese caption is drawn with real glyphs.
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QLayout>
#include <QMenuBar>
#include <QPalette>
#include <QProcess>
#include <QStyle>
#include <QSlider>
#include <QStatusBar>
#include <QTest>
#include <QTextLayout>
#include <QToolBar>
#include <QToolTip>
#include <limits>
#include <string>
#include <vector>
#include <gtest/gtest.h>

#include "app/WindowPlacement.h"
#include "context/Refresh.h"
#include "ui/ElidedLabel.h"
#include "context/Settings.h"
#include "context/SystemHelpers.h"
#include "transport/Transport.h"
#include "ui/TransportBar.h"
#include "support/TestSupport.h"

namespace {
// The rows shown, top to bottom, as the user sees them.
std::vector<QWidget*> ShownRows(MainWindow& w) {
  std::vector<QWidget*> rows;
  for (const char* name : {"Toolbar1", "Toolbar2", "Label1_3", "Slider1", "Overview", "MMControl1", "LevelMeter",
                           "StatusBar1"}) {
    auto* row = w.findChild<QWidget*>(QString::fromLatin1(name));
    if (row && !row->isHidden()) rows.push_back(row);
  }
  return rows;
}

// The labels of the window with their longest realistic texts.
void ShowLongestTexts(MainWindow& w) {
  FindLabel(w, "lblDiskFree")->setText(FreeSpaceText(FixedPoint{10'000'000'000'000} * 10'000));
  FindLabel(w, "lblCanRecoadTime")->setText(QStringLiteral("999日23時間59分59秒"));
  FindLabel(w, "Label1_0")->setText(QStringLiteral("長さ=536870.912"));
  FindLabel(w, "Label1_1")->setText(QStringLiteral("位置=536870.912"));
}

// The window as a user sees it: the rows in their order, none over another, each label's whole
// text drawn, and every menu in the menu bar rather than behind its overflow button.
void ExpectWhole(MainWindow& w, const std::string& what) {
  QApplication::processEvents();
  w.layout()->activate();
  const std::vector<QWidget*> rows = ShownRows(w);
  for (size_t i = 1; i < rows.size(); ++i) {
    EXPECT_GE(rows[i]->y(), rows[i - 1]->geometry().bottom() + 1)
        << what << ": " << rows[i]->objectName().toStdString() << " below " << rows[i - 1]->objectName().toStdString();
  }
  const QWidget* client = w.centralWidget();
  for (QWidget* row : rows) {
    EXPECT_TRUE(client->rect().contains(row->geometry())) << what << ": " << row->objectName().toStdString();
    EXPECT_GT(row->height(), 0) << what << ": " << row->objectName().toStdString();
  }
  QList<QWidget*> widgets;
  for (QWidget* child : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!child->isHidden()) widgets << child;
  for (int i = 0; i < widgets.size(); ++i) {
    for (int j = i + 1; j < widgets.size(); ++j) {
      EXPECT_FALSE(widgets[i]->geometry().intersects(widgets[j]->geometry()))
          << what << ": " << widgets[i]->objectName().toStdString() << " over " << widgets[j]->objectName().toStdString();
    }
  }
  for (QLabel* label : client->findChildren<QLabel*>()) {
    if (label->isHidden() || label->objectName() == QLatin1String("Msg")) continue;  // the message may be cut
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width())
        << what << ": " << label->objectName().toStdString() << " " << label->text().toStdString();
  }
  for (QAction* menu : w.menuBar()->actions()) {
    const QRect item = w.menuBar()->actionGeometry(menu);
    EXPECT_TRUE(!item.isEmpty() && w.menuBar()->rect().contains(item)) << what << ": " << menu->text().toStdString();
  }
  if (auto* more = w.menuBar()->findChild<QWidget*>(QStringLiteral("qt_menubar_ext_button"))) {
    EXPECT_TRUE(more->isHidden()) << what << ": the menu bar's overflow button";
  }
}
// Starts the window up and shows it with every label at its longest text; false when it never
// showed.
bool ShownWithLongestTexts(MainWindow& w) {
  w.startUp();
  w.show();
  if (!QTest::qWaitForWindowExposed(&w)) return false;
  ShowLongestTexts(w);
  return true;
}
}  // namespace

TEST(MainLayout, RowsShownAndHiddenKeepTheirOrderAndTheWindowFitsThem) {
  TestWindow t;
  MainWindow& w = t.w();
  ASSERT_TRUE(ShownWithLongestTexts(w));
  const int fullHeight = w.height();
  ExpectWhole(w, "as it opens");
  // Each row's item hides it and the window gives its height back; shown again, all is as before.
  for (const char* item : {"mnuOptionShowToolBar1", "mnuOptionShowToolBar2", "mnuOptionShowLevelMeter",
                           "mnuOptionShowOverview"}) {
    const std::vector<QWidget*> before = ShownRows(w);
    FindAction(w, item)->trigger();
    EXPECT_FALSE(FindAction(w, item)->isChecked()) << item;
    EXPECT_EQ(ShownRows(w).size(), before.size() - 1) << item;
    EXPECT_LT(w.height(), fullHeight) << item;
    ExpectWhole(w, std::string(item) + " hidden");
  }
  for (const char* item : {"mnuOptionShowToolBar1", "mnuOptionShowToolBar2", "mnuOptionShowLevelMeter",
                           "mnuOptionShowOverview"}) {
    FindAction(w, item)->trigger();
  }
  EXPECT_EQ(w.height(), fullHeight);
  ExpectWhole(w, "all shown again");
}

TEST(MainLayout, AWiderAndTallerWindowGivesTheStripTheRoom) {
  TestWindow t;
  MainWindow& w = t.w();
  ASSERT_TRUE(ShownWithLongestTexts(w));
  auto* strip = w.findChild<QWidget*>(QStringLiteral("Overview"));
  auto* transportBar = FindTransportBar(w);
  const QSize defaultSize = w.size();
  const int stripWidth = strip->width(), stripHeight = strip->height(), barHeight = transportBar->height();
  for (const int times : {2, 4}) {
    w.resize(defaultSize.width() * times, defaultSize.height() * times);
    QApplication::processEvents();
    const std::string what = std::to_string(times) + " times the default size";
    EXPECT_EQ(w.size(), QSize(defaultSize.width() * times, defaultSize.height() * times)) << what;
    EXPECT_EQ(strip->width() - stripWidth, defaultSize.width() * (times - 1)) << what;
    EXPECT_EQ(strip->height() - stripHeight, defaultSize.height() * (times - 1)) << what;
    EXPECT_EQ(transportBar->height(), barHeight) << what << ": the other rows keep their height";
    ExpectWhole(w, what);
  }
  // Maximised, the strip takes the screen.
  w.showMaximized();
  QTRY_VERIFY(w.isMaximized());
  QTRY_VERIFY(strip->width() > defaultSize.width());
  ExpectWhole(w, "maximised");
}

TEST(MainLayout, TheLeastSizeShowsEveryRowWholeInAnyStyleAndFont) {
  // The least size comes from the rows and the menu bar in the style and font in use.
  const QFont font = QApplication::font();
  const QPalette palette = QApplication::palette();
  const QString style = QApplication::style()->name();
  QPalette dark = palette;
  dark.setColor(QPalette::Window, Qt::black);
  dark.setColor(QPalette::WindowText, Qt::white);
  QFont larger = font;
  larger.setPointSizeF(font.pointSizeF() * 1.6);
  const struct {
    const char* what;
    const char* style;
    const QPalette* palette;
    const QFont* font;
  } cases[] = {
      {"the default style", nullptr, nullptr, nullptr},
      {"Fusion", "Fusion", nullptr, nullptr},
      {"Fusion, dark", "Fusion", &dark, nullptr},
      {"Fusion, a larger font", "Fusion", nullptr, &larger},
      {"a larger font", nullptr, nullptr, &larger},
  };
  for (const auto& c : cases) {
    if (c.style) QApplication::setStyle(QString::fromLatin1(c.style));
    if (c.palette) QApplication::setPalette(*c.palette);
    if (c.font) QApplication::setFont(*c.font);
    {
      TestWindow t;
      MainWindow& w = t.w();
      ASSERT_TRUE(ShownWithLongestTexts(w));
      ExpectWhole(w, std::string(c.what) + ", the default size");
      w.resize(w.minimumSize());
      EXPECT_EQ(w.size(), w.minimumSize()) << c.what;
      ExpectWhole(w, std::string(c.what) + ", the least size");
      // A style or font changed while the window shows is followed too.
      QApplication::setStyle(QStringLiteral("Fusion"));
      QApplication::setFont(larger);
      QApplication::processEvents();
      w.resize(w.minimumSize());
      ExpectWhole(w, std::string(c.what) + ", then Fusion and a larger font");
    }
    QApplication::setStyle(style);
    QApplication::setPalette(palette);
    QApplication::setFont(font);
  }
}

TEST(MainLayout, TheLeastSizeOnAScreenScaledTwice) {
  // The scale is read as the application starts: the case runs in a child process of this test.
  if (qEnvironmentVariable("QT_SCALE_FACTOR") == QLatin1String("2")) {
    TestWindow t;
    MainWindow& w = t.w();
    w.startUp();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_EQ(w.devicePixelRatio(), 2);
    ShowLongestTexts(w);
    w.resize(w.minimumSize());
    ExpectWhole(w, "scaled twice, the least size");
    return;
  }
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=MainLayout.TheLeastSizeOnAScreenScaledTwice")});
  ASSERT_TRUE(child.waitForFinished(240'000));
  const QString output = QString::fromLocal8Bit(child.readAll());
  EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
  EXPECT_TRUE(output.contains(QLatin1String("[  PASSED  ] 1 test"))) << output.toStdString();
}

TEST(MainLayout, TheStoredSizeComesBackAndAMaximisedWindowKeepsItsNormalOne) {
  const QString section = settings::PlacementSection("frmMain");
  TestWindow t;
  MainWindow& w = t.w();
  w.startUp();
  w.resize(w.size() + QSize(150, 100));
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  const QSize normal = w.size();
  w.showMaximized();
  QTRY_VERIFY(w.isMaximized());
  SaveMainWindowPlacement(w.context());
  TestWindow next;
  for (const char* key : {"Width", "Height"})
    next.settings.SaveSetting(settings::kApp, section, key, t.settings.GetSetting(settings::kApp, section, key, ""));
  next.w().startUp();
  EXPECT_EQ(next.w().size(), normal);
  // A stored size below the least, as a smaller font or an earlier version left it, is the least.
  TestWindow small;
  for (const char* key : {"Width", "Height"}) small.settings.SaveSetting(settings::kApp, section, key, "1500");
  small.w().startUp();
  EXPECT_EQ(small.w().size(), small.w().minimumSize());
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

namespace {
// Counts the layout requests that reach the widgets it watches.
struct LayoutRequests : QObject {
  int count = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::LayoutRequest) ++count;
    return false;
  }
};
// Delivers the posted layout requests, and those that their handling posts in turn.
void DeliverLayoutRequests() {
  for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}
}  // namespace

// A tick's new texts in the labels that change while playing or recording repaint those labels
// alone: neither the central widget's layout nor the window's runs again. A text wider than the
// label's fitted width still makes its slot grow, as the window always did.
TEST(MainLayout, ATicksNewTextsAskNoLayoutOfTheWindow) {
  TestWindow t;
  t.w().startUp();
  t.w().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&t.w()));
  MainView& view = t.w();
  using T = MainView::Text;
  LayoutRequests requests;
  // Tick 0 gives the labels their first texts, as a start does (an empty label is less high).
  for (int tick = 0; tick <= 5; ++tick) {
    view.setText(T::Position, QStringLiteral("位置=%1.%2").arg(tick * 111).arg(tick * 7, 3, 10, QLatin1Char('0')));
    view.setText(T::Length, QStringLiteral("長さ=%1.000").arg(tick * 1111));
    view.setText(T::DiskFree, FreeSpaceText(FixedPoint{1'000'000} * (tick + 1)));
    view.setText(T::RecordableTime, QStringLiteral("%1時間%2分%3秒").arg(tick).arg(tick * 11).arg(tick * 9));
    DeliverLayoutRequests();
    if (tick == 0) {
      t.w().layout()->activate();
      t.w().installEventFilter(&requests);
      t.w().centralWidget()->installEventFilter(&requests);
    }
  }
  EXPECT_EQ(requests.count, 0);
  view.setText(T::Position, QString(200, QLatin1Char('8')));
  DeliverLayoutRequests();
  EXPECT_GT(requests.count, 0) << "a text wider than its slot grows the slot";
}
