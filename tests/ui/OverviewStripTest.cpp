// SPDX-License-Identifier: GPL-3.0-or-later
// The overview strip in the main window: a click or a drag seeks as the slider does (also while
// playing) and is refused while a recording or a cut runs; a mark's line is dragged; the right
// button's items set a mark at the point; the keys, also over a window shortcut on the same key;
// the shading of what a cut would remove; the Options item and its setting; the zoom down to
// single samples, read from the file on disk, and none below a fine block for a recording not saved.
#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QFile>
#include <QToolBar>
#include <QLabel>
#include <QMenu>
#include <QPaintEvent>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "context/Refresh.h"
#include "context/Numbers.h"
#include "app/TransportEvents.h"
#include "context/Settings.h"
#include "editing/Marks.h"
#include "engine/DeviceMode.h"
#include "engine/WaveSummary.h"
#include "files/WavLoader.h"
#include "platform/SettingsStore.h"
#include "support/RecordWindow.h"
#include "support/WavFixture.h"
#include "transport/Transport.h"
#include "ui/OverviewStrip.h"
#include "ui/TimeRuler.h"
#include "ui/TransportBar.h"

namespace {

constexpr qint64 kLength = 20 * 8000;  // frames: 20 seconds at 8 kHz

// The window shown with a 20-second file loaded as File > Load does, the strip drawn from its
// finished summary. The file is silent, or with sound: samples that change from each to the next,
// a wave in every column.
struct StripWindow : RecordWindow {
  explicit StripWindow(bool sound = false, qint64 length = kLength) {
    const QString file = path(sound ? QStringLiteral("sound.wav") : QStringLiteral("silence.wav"));
    if (sound) {
      const WavFixture format{8000, 16, 1};
      WriteFixtureWav(file, format, FixtureData(format, kLength));
    } else {
      WriteSilentWav(file, 8000, 1, 16, length);
    }
    w().show();
    LoadWavFile(w().context(), file);
    EXPECT_EQ(transport().lengthFrames(), length);
    strip = w().findChild<OverviewStrip*>(QStringLiteral("Overview"));
    EXPECT_NE(strip, nullptr);
    // The summary is built on a worker: the open returns before it is done.
    QTRY_VERIFY_WITH_TIMEOUT(transport().summary() && transport().summary()->done(), 10000);
    strip->poll();
  }
  Transport& transport() { return w().context().transport; }
  int xAt(qint64 frame) const { return strip->xOfFrame(frame); }
  QPoint at(int x) const { return {x, strip->height() / 2}; }
  // Frames within a column's width of frame.
  void expectNear(qint64 actual, qint64 frame) const {
    EXPECT_LE(std::abs(actual - frame), kLength / strip->width() + 1) << actual << " for " << frame;
  }
  qint64 mark(int i) {
    const Mark m = document().mark(i);
    return m.isSet() ? m.frame() : 0;
  }
  static constexpr int kRate = 8000;
  OverviewStrip* strip = nullptr;
};

}  // namespace

TEST(OverviewStrip, AClickOrADragSeeksOnReleaseAsTheSliderDoes) {
  for (const bool playing : {false, true}) {
    SCOPED_TRACE(playing ? "playing" : "stopped");
    StripWindow t;
    t.state.Interval = 60000;
    Transport& transport = t.transport();
    if (playing) transport.perform(Transport::Command::Play);
    transport.setUpdateInterval(500);
    const int x = t.strip->width() / 2;
    QTest::mouseClick(t.strip, Qt::LeftButton, {}, t.at(x));
    t.expectNear(transport.positionFrames(), kLength / 2);
    EXPECT_EQ(transport.mode(), playing ? mode::kPlaying : mode::kStopped);
    EXPECT_EQ(transport.updateInterval(), 60000);  // the displays are on again
    EXPECT_EQ(t.slider()->value(), int((transport.positionFrames() + 4000) / 8000));
    EXPECT_EQ(t.label("Label1_1")->text(), QStringLiteral("位置=%1").arg(SecondsToTheMillisecond(NearestMilliseconds(transport.positionFrames(), 8000))));

    // A drag from a quarter to three quarters: the displays stop on the press, and the device
    // moves only when the button is let go.
    QTest::mousePress(t.strip, Qt::LeftButton, {}, t.at(t.strip->width() / 4));
    EXPECT_EQ(transport.updateInterval(), 0);
    QTest::mouseMove(t.strip, t.at(t.strip->width() * 3 / 4));
    t.expectNear(transport.positionFrames(), kLength / 2);
    QTest::mouseRelease(t.strip, Qt::LeftButton, {}, t.at(t.strip->width() * 3 / 4));
    t.expectNear(transport.positionFrames(), kLength * 3 / 4);
    EXPECT_EQ(transport.mode(), playing ? mode::kPlaying : mode::kStopped);

    transport.perform(Transport::Command::Stop);
    // The ends of the strip are the ends of the file.
    QTest::mouseClick(t.strip, Qt::LeftButton, {}, t.at(t.strip->width() - 1));
    EXPECT_EQ(transport.positionFrames(), kLength);
    QTest::mouseClick(t.strip, Qt::LeftButton, {}, t.at(0));
    EXPECT_EQ(transport.positionFrames(), 0);
  }
}

TEST(OverviewStrip, NoSeekWhileARecordingRuns) {
  StripWindow t;
  t.state.Interval = 60000;
  t.newRecording(t.path("rec.wav"));
  Transport& transport = t.transport();
  transport.perform(Transport::Command::Record);
  ASSERT_EQ(transport.mode(), mode::kRecording);
  t.strip->poll();
  QTest::mouseClick(t.strip, Qt::LeftButton, {}, t.at(t.strip->width() / 2));
  QTest::keyClick(t.strip, Qt::Key_End);
  EXPECT_EQ(transport.mode(), mode::kRecording);
  EXPECT_EQ(transport.updateInterval(), 60000);
  transport.perform(Transport::Command::Stop);
  WaitUntil([&] { return transport.mode() == mode::kStopped; });
}

TEST(OverviewStrip, NothingArrivesWhileACutLetsEventsRun) {
  StripWindow t;
  SetMarkAt(t.w().context(), 1, 32000);  // 4000 ms
  SetMarkAt(t.w().context(), 2, 128000);  // 16000 ms
  t.dialogs.answer(MsgResult::Ok);  // the confirmation
  bool arrived = false;
  QTimer probe;
  probe.setInterval(0);
  QObject::connect(&probe, &QTimer::timeout, [&] {
    if (arrived || t.w().panelText(MainView::Panel::Message) != QStringLiteral("マーク2以後を削除しています。")) return;
    arrived = true;
    t.strip->poll();
    const qint64 position = t.transport().positionFrames();
    const int beeps = t.desktop.beeps;
    const qint64 mark1 = t.mark(1), mark2 = t.mark(2);
    QTest::mouseClick(t.strip, Qt::LeftButton, {}, t.at(t.strip->width() / 2));
    QTest::mousePress(t.strip, Qt::LeftButton, {}, t.at(t.xAt(mark2)));  // mark 2's line
    QTest::mouseMove(t.strip, t.at(t.strip->width() - 5));
    QTest::mouseRelease(t.strip, Qt::LeftButton, {}, t.at(t.strip->width() - 5));
    t.strip->setFocus();
    QTest::keyClick(t.strip, Qt::Key_1);
    QTest::keyClick(t.strip, Qt::Key_Home);
    EXPECT_EQ(t.transport().positionFrames(), position);
    EXPECT_EQ(t.mark(1), mark1);
    EXPECT_EQ(t.mark(2), mark2);
    EXPECT_GT(t.desktop.beeps, beeps);
  });
  probe.start();
  FindAction(t.w(), "mnuEditGetMarkGap")->trigger();
  probe.stop();
  EXPECT_TRUE(arrived);
}

TEST(OverviewStrip, DraggingAMarksLineMovesThatMarkAsTheMarkCommandStoresIt) {
  StripWindow t;
  AppContext& c = t.w().context();
  SetMarkAt(c, 1, 40000);  // 5000 ms
  SetMarkAt(c, 2, 120000);  // 15000 ms
  t.strip->poll();
  struct Case {
    int mark;
    qint64 from, to;  // frames
  };
  // Within the grab zone beside each line; mark 1 may be taken past mark 2, as the mark commands
  // allow.
  for (const Case& k : {Case{1, 40000, 20000}, Case{2, 120000, 144000}, Case{1, 20000, 136000}}) {
    SCOPED_TRACE(k.mark);
    const qint64 other = t.mark(3 - k.mark);
    QTest::mousePress(t.strip, Qt::LeftButton, {}, t.at(t.xAt(k.from) + OverviewStrip::kGrabPixels - 1));
    QTest::mouseMove(t.strip, t.at(t.xAt(k.to)));
    QTest::mouseRelease(t.strip, Qt::LeftButton, {}, t.at(t.xAt(k.to)));
    const Mark& m = t.document().mark(k.mark);
    t.expectNear(t.mark(k.mark), k.to);
    EXPECT_EQ(t.mark(3 - k.mark), other);
    EXPECT_EQ(t.w().markCaption(k.mark), QStringLiteral("ﾏｰｸ&%1 %2").arg(k.mark).arg(MarkSecondsText(m, StripWindow::kRate)));
    EXPECT_EQ(t.transport().positionFrames(), 0);  // a mark's drag does not seek
  }
  // Outside the grab zone a press seeks and leaves the marks alone.
  const qint64 mark2 = t.mark(2);
  QTest::mouseClick(t.strip, Qt::LeftButton, {}, t.at(t.xAt(mark2) - OverviewStrip::kGrabPixels - 3));
  EXPECT_GT(t.transport().positionFrames(), 0);
  EXPECT_EQ(t.mark(2), mark2);
}

TEST(OverviewStrip, TheRightButtonsItemsSetAMarkAtThePoint) {
  StripWindow t;
  QMenu* menu = t.strip->findChild<QMenu*>(QStringLiteral("OverviewMenu"));
  ASSERT_NE(menu, nullptr);
  const struct {
    const char* item;
    const char* caption;
    int mark;
    int x;
  } cases[] = {{"mnuOverviewMark1", "マーク１をここに", 1, t.strip->width() / 3},
               {"mnuOverviewMark2", "マーク２をここに", 2, t.strip->width() * 4 / 5}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.item);
    QTest::mouseClick(t.strip, Qt::RightButton, {}, t.at(k.x));
    EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
    QAction* item = menu->findChild<QAction*>(QLatin1String(k.item));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QString::fromUtf8(k.caption));
    item->trigger();
    menu->hide();
    EXPECT_EQ(t.document().mark(k.mark), Mark(t.strip->frameAt(k.x)));
    t.expectNear(t.mark(k.mark), kLength * k.x / t.strip->width());
    EXPECT_EQ(t.w().markCaption(k.mark),
              QStringLiteral("ﾏｰｸ&%1 %2").arg(k.mark).arg(MarkSecondsText(t.document().mark(k.mark), StripWindow::kRate)));
  }
  EXPECT_EQ(t.transport().positionFrames(), 0);
}

TEST(OverviewStrip, KeysMoveThePositionAndSetTheMarksOverTheWindowsShortcuts) {
  StripWindow t;
  // Window-wide shortcuts on the same keys, as the transport's may be: the strip keeps them.
  int shortcutRuns = 0;
  for (Qt::Key key : {Qt::Key_Right, Qt::Key_Home, Qt::Key_1}) {
    auto* a = new QAction(&t.w());
    a->setShortcut(key);
    t.w().addAction(a);
    QObject::connect(a, &QAction::triggered, [&] { ++shortcutRuns; });
  }
  t.w().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&t.w()));
  // Tab reaches the strip from the slider.
  t.slider()->setFocus();
  for (int i = 0; i < 30 && !t.strip->hasFocus(); ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_TRUE(t.strip->hasFocus());

  Transport& transport = t.transport();
  auto key = [&](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
  const struct {
    Qt::Key key;
    qint64 position;
  } moves[] = {{Qt::Key_Right, 8000}, {Qt::Key_Right, 16000}, {Qt::Key_Left, 8000}, {Qt::Key_End, kLength},
               {Qt::Key_Right, kLength}, {Qt::Key_Home, 0}, {Qt::Key_Left, 0}};
  for (const auto& m : moves) {
    key(m.key);
    EXPECT_EQ(transport.positionFrames(), m.position) << m.key;
  }
  key(Qt::Key_End);
  key(Qt::Key_Left);
  key(Qt::Key_2);  // mark 2 at 19 s
  key(Qt::Key_Home);
  for (int i = 0; i < 3; ++i) key(Qt::Key_Right);
  key(Qt::Key_1);  // mark 1 at 3 s
  EXPECT_EQ(t.mark(1), 3 * 8000);
  EXPECT_EQ(t.mark(2), 19 * 8000);
  EXPECT_EQ(t.w().markCaption(1), QStringLiteral("ﾏｰｸ&1 3"));
  EXPECT_EQ(t.w().markCaption(2), QStringLiteral("ﾏｰｸ&2 19"));
  EXPECT_EQ(t.label("Label1_1")->text(), QStringLiteral("位置=3.000"));
  EXPECT_EQ(shortcutRuns, 0);
}

TEST(OverviewStrip, ACutUnderThePointerShadesWhatItWouldRemove) {
  StripWindow t;
  SetMarkAt(t.w().context(), 1, 40000);  // 5000 ms
  SetMarkAt(t.w().context(), 2, 120000);  // 15000 ms
  t.strip->poll();
  const int before = t.xAt(20000), between = t.xAt(80000), after = t.xAt(140000);
  auto colour = [&](int x) { return t.strip->grab().toImage().pixelColor(x, t.strip->height() - 2); };
  // The stretch between the marks is shaded lightly as the selection, the rest plain.
  const QColor plain = colour(before), selected = colour(between);
  EXPECT_NE(selected, plain);
  EXPECT_EQ(colour(after), plain);
  using Cut = OverviewStrip::CutPreview;
  const struct {
    const char* item;
    Cut preview;
    bool before, after;
  } cases[] = {{"mnuEditCutFrontMark", Cut::BeforeMark1, true, false},
               {"mnuEditCutAfterMark", Cut::AfterMark2, false, true},
               {"mnuEditGetMarkGap", Cut::OutsideMarks, true, true}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.item);
    t.action(QLatin1String(k.item))->hover();
    EXPECT_EQ(t.strip->cutPreview(), k.preview);
    EXPECT_EQ(colour(before) != plain, k.before);
    EXPECT_EQ(colour(after) != plain, k.after);
    EXPECT_EQ(colour(between), selected);
    // Leaving the menu ends the shading.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(t.menu("mnuEdit"), &leave);
    EXPECT_EQ(t.strip->cutPreview(), Cut::None);
    EXPECT_EQ(colour(before), plain);
  }
  // Another item of the menu under the pointer ends it too.
  t.action("mnuEditCutFrontMark")->hover();
  ASSERT_EQ(t.strip->cutPreview(), Cut::BeforeMark1);
  emit t.menu("mnuEdit")->hovered(t.action("mnuEditMark1"));
  EXPECT_EQ(t.strip->cutPreview(), Cut::None);
  // A cut's toolbar button shades while the pointer is on it.
  QAction* button = nullptr;
  for (QAction* a : t.toolBar("Toolbar2")->actions()) {
    if (a->data().toString() == QLatin1String("CutAfterMark2")) button = a;
  }
  ASSERT_NE(button, nullptr);
  QWidget* widget = t.toolBar("Toolbar2")->widgetForAction(button);
  QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)));
  QApplication::sendEvent(widget, &enter);
  EXPECT_EQ(t.strip->cutPreview(), Cut::AfterMark2);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(widget, &leave);
  EXPECT_EQ(t.strip->cutPreview(), Cut::None);
}

namespace {
// Counts the paint events a widget gets, and the part of it they paint.
struct PaintCounter : QObject {
  explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) {
      ++paints;
      painted |= static_cast<QPaintEvent*>(e)->rect();
    }
    return false;
  }
  int paints = 0;
  QRect painted;
};
}  // namespace

TEST(OverviewStrip, PaintsOnlyWhenSomethingItShowsChanges) {
  RecordWindow tw;
  tw.w().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&tw.w()));
  auto* strip = tw.w().findChild<OverviewStrip*>(QStringLiteral("Overview"));
  PaintCounter counter(strip);
  auto idle = [&] {
    counter.paints = 0;
    for (int i = 0; i < 5; ++i) {
      strip->poll();
      QApplication::processEvents();
    }
    return counter.paints;
  };
  EXPECT_EQ(idle(), 0) << "no file";
  const QString file = tw.path(QStringLiteral("silence.wav"));
  WriteSilentWav(file, 8000, 1, 16, 8000 * 10);
  LoadWavFile(tw.w().context(), file);
  QTRY_VERIFY_WITH_TIMEOUT(tw.w().context().transport.summary() && tw.w().context().transport.summary()->done(), 10000);
  strip->poll();
  QApplication::processEvents();
  EXPECT_EQ(idle(), 0) << "a file, stopped";
  EXPECT_EQ(strip->pollInterval(), 0) << "nothing moves: no polls";
  // A seek repaints the old and the new position's lines, not the whole strip.
  counter.painted = {};
  Transport& transport = tw.w().context().transport;
  transport.seek(5 * 8000);
  strip->poll();
  QApplication::processEvents();
  EXPECT_FALSE(counter.painted.isEmpty());
  EXPECT_LT(counter.painted.width(), strip->width());
  transport.perform(Transport::Command::Play);
  strip->poll();
  EXPECT_EQ(strip->pollInterval(), MovingDisplayIntervalMs(tw.w().context().state)) << "the position line follows a play at the display interval";
  transport.perform(Transport::Command::Stop);
}

namespace {
// The regions of the paint events a widget gets, but for those of its renders into an image.
struct PaintRegions : QObject {
  explicit PaintRegions(QWidget* w) { w->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint && !rendering) painted += static_cast<QPaintEvent*>(e)->region();
    return false;
  }
  QRegion painted;
  bool rendering = false;
};

// The widget drawn into an image of scale times its pixels, as on a screen of that scale: in
// whole, or only the region over what the image holds, as the window system's repaint does.
void Render(QWidget* w, QImage& image, PaintRegions& regions, const QRegion& region = {}) {
  regions.rendering = true;
  w->render(&image, region.isEmpty() ? QPoint() : region.boundingRect().topLeft(), region);
  regions.rendering = false;
}

// The first device column where two pictures differ, or -1.
int FirstDifferentColumn(const QImage& a, const QImage& b) {
  for (int x = 0; x < a.width(); ++x) {
    for (int y = 0; y < a.height(); ++y) {
      if (a.pixel(x, y) != b.pixel(x, y)) return x;
    }
  }
  return -1;
}
}  // namespace

// On a screen of more pixels than the window's (QT_SCALE_FACTOR=2, or a fractional scale) the
// position line moves by repainting a few columns around it; what the screen then shows is what a
// whole new paint shows, at every step.
TEST(OverviewStrip, APositionLineMovingOnAScaledScreenLeavesNoTrace) {
  for (const qreal scale : {2.0, 1.5}) {
    SCOPED_TRACE(scale);
    StripWindow t(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t.w()));
    OverviewStrip* strip = t.strip;
    SetMarkAt(t.w().context(), 1, 16000);  // 2000 ms
    strip->poll();
    QApplication::processEvents();
    auto picture = [&] {
      QImage image((QSizeF(strip->size()) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
      image.setDevicePixelRatio(scale);
      image.fill(Qt::magenta);
      return image;
    };
    PaintRegions regions(strip);
    QImage screen = picture();
    Render(strip, screen, regions);
    Transport& transport = t.transport();
    // As a play moves it, a column or two at a time (over mark 1's line too), then a jump.
    std::vector<int> columns;
    for (int i = 0, x = 20; x < 60; x += 1 + i++ % 2) columns.push_back(x);
    columns.push_back(strip->width() * 3 / 4);
    for (const int x : columns) {
      SCOPED_TRACE(x);
      const qint64 frame = strip->frameAt(x);
      regions.painted = {};
      transport.seek(frame);
      strip->poll();
      ASSERT_TRUE(WaitUntil([&] { return !regions.painted.isEmpty(); }));
      Render(strip, screen, regions, regions.painted);
      QImage fresh = picture();
      Render(strip, fresh, regions);
      ASSERT_EQ(FirstDifferentColumn(screen, fresh), -1);
    }
  }
}

TEST(OverviewOption, ShownByDefaultAndTheChoiceIsStoredAndRestored) {
  RecordWindow tw;
  QAction* item = tw.action(QStringLiteral("mnuOptionShowOverview"));
  EXPECT_EQ(item->text(), QStringLiteral("波形の表示(&W)"));
  QWidget* strip = tw.w().findChild<OverviewStrip*>(QStringLiteral("Overview"));
  EXPECT_EQ(strip->accessibleName(), QStringLiteral("波形"));
  EXPECT_FALSE(strip->accessibleDescription().isEmpty());
  EXPECT_TRUE(item->isChecked());
  EXPECT_FALSE(strip->isHidden());
  // The strip lies between the slider and the transport bar.
  tw.w().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&tw.w()));
  EXPECT_GE(strip->y(), tw.slider()->geometry().bottom());
  EXPECT_LE(strip->geometry().bottom(), tw.transportBar()->y());
  const int height = tw.w().height();
  const int stripHeight = strip->height();
  item->trigger();
  EXPECT_FALSE(item->isChecked());
  EXPECT_TRUE(strip->isHidden());
  EXPECT_GE(height - tw.w().height(), stripHeight);  // the window gives the strip's row back
  EXPECT_EQ(tw.settings.GetSetting(settings::kApp, settings::kSection, settings::kShowOverview, {}), "0");
  {
    // The next start remembers it.
    ProgramState state;
    MainWindow again(tw.services, state, {});
    EXPECT_FALSE(FindAction(again, "mnuOptionShowOverview")->isChecked());
    EXPECT_TRUE(again.findChild<OverviewStrip*>(QStringLiteral("Overview"))->isHidden());
    EXPECT_EQ(again.height(), tw.w().height());
  }
  item->trigger();
  EXPECT_FALSE(strip->isHidden());
  EXPECT_EQ(tw.w().height(), height);
  EXPECT_EQ(tw.settings.GetSetting(settings::kApp, settings::kSection, settings::kShowOverview, {}), "1");
}

namespace {
// Shows the window and starts a new recording in it, as the record button does: its strip, or null
// when the window never showed or the recording did not start.
OverviewStrip* RecordingShown(RecordWindow& tw) {
  tw.w().show();
  if (!QTest::qWaitForWindowExposed(&tw.w())) return nullptr;
  tw.state.Interval = 60000;
  tw.newRecording(tw.path(QStringLiteral("rec.wav")));
  Transport& transport = tw.w().context().transport;
  transport.perform(Transport::Command::Record);
  if (transport.mode() != mode::kRecording) return nullptr;
  return tw.w().findChild<OverviewStrip*>(QStringLiteral("Overview"));
}
}  // namespace

TEST(OverviewStrip, ARecordingGrowsFromTheLeftAndRepaintsOnlyItsNewColumns) {
  RecordWindow tw;
  OverviewStrip* const strip = RecordingShown(tw);
  ASSERT_NE(strip, nullptr);
  Transport& transport = tw.w().context().transport;
  const int w = strip->width();
  // Records ms more on the virtual card, in steps the take's ring holds, until the summary has it.
  auto record = [&](qint64 ms) {
    for (qint64 left = ms; left > 0; left -= 5000) {
      tw.clock().advance(std::min<qint64>(left, 5000));
      const qint64 frames = transport.lengthFrames();
      ASSERT_TRUE(WaitUntil([&] { return transport.summary() && transport.summary()->frames() >= frames; }));
    }
    strip->poll();
    QApplication::processEvents();
  };

  record(10000);
  // A minute across: ten seconds fill a sixth of the strip from the left, nothing is hatched.
  EXPECT_NEAR(strip->xOfFrame(transport.lengthFrames()), w / 6, 2);
  EXPECT_EQ(strip->percentDone(), 100);
  EXPECT_FALSE(strip->columns().at(w / 12, 0).empty);
  EXPECT_TRUE(strip->columns().at(w / 3, 0).empty);
  EXPECT_EQ(strip->frameAt(w - 1), transport.lengthFrames()) << "no frame past the recording";

  PaintCounter counter(strip);
  record(2000);
  EXPECT_GT(counter.paints, 0);
  EXPECT_LT(counter.painted.width(), w / 4) << "only the new columns and the position line";
  EXPECT_NEAR(strip->xOfFrame(transport.lengthFrames()), w / 5, 2);

  // Outgrown, the stretch doubles to two minutes.
  record(53000);
  EXPECT_NEAR(strip->xOfFrame(transport.lengthFrames()), w * 65 / 120, 2);

  transport.perform(Transport::Command::Stop);
  ASSERT_TRUE(WaitUntil([&] { return transport.mode() == mode::kStopped; }));
  strip->poll();
  EXPECT_EQ(strip->xOfFrame(transport.lengthFrames()), w - 1) << "stopped, the strip spans the file again";
  EXPECT_FALSE(strip->columns().at(w - 1, 0).empty);
}

namespace {
void Wheel(QWidget* w, int x, int notches, Qt::KeyboardModifiers mods) {
  const QPointF at(x, w->height() / 2);
  QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, notches * 120), Qt::NoButton, mods, Qt::NoScrollPhase, false);
  QApplication::sendEvent(w, &e);
}
}  // namespace

TEST(OverviewStrip, ZoomsAndScrollsAndAMarkDraggedDeepLandsUnderThePointer) {
  // Ten silent minutes: deep enough to zoom in many times.
  constexpr qint64 kLong = 10 * 60 * 8000;
  StripWindow t(false, kLong);
  OverviewStrip* s = t.strip;
  const int w = s->width();
  ASSERT_FALSE(s->zoomed());
  EXPECT_FALSE(s->scrollBar()->isVisible());

  // Ctrl+wheel away zooms in twice as close, keeping the frame under the pointer where it was.
  const int x = w / 3;
  const qint64 under = s->frameAt(x);
  Wheel(s, x, 1, Qt::ControlModifier);
  ASSERT_TRUE(s->zoomed());
  EXPECT_EQ(s->viewFrames(), kLong / 2);
  EXPECT_LE(std::abs(s->frameAt(x) - under), s->viewFrames() / w + 1);
  EXPECT_TRUE(s->scrollBar()->isVisible());
  Wheel(s, x, -1, Qt::ControlModifier);
  EXPECT_FALSE(s->zoomed());

  // "+" goes down to a frame across eight columns (the file on disk is read for its samples) and
  // no further, around the position.
  s->setFocus();
  SeekToPosition(t.w().context(), kLong / 3);
  s->poll();
  for (int i = 0; i < 30; ++i) QTest::keyClick(s, Qt::Key_Plus, Qt::ShiftModifier);
  EXPECT_EQ(s->viewFrames(), (w + OverviewStrip::kMostColumnsPerFrame - 1) / OverviewStrip::kMostColumnsPerFrame);
  EXPECT_LE(s->viewFirstFrame(), kLong / 3);
  EXPECT_GE(s->viewFirstFrame() + s->viewFrames(), kLong / 3);

  // A mark dragged there, at a fine block a column and at a frame across eight columns, lands on
  // the frame under the pointer.
  for (const qint64 frames : {s->viewFrames(), OverviewStrip::kLeastFramesPerColumn * w}) {
    SCOPED_TRACE(frames);
    s->setView(s->viewFirstFrame(), frames);
    const qint64 from = s->frameAt(w / 4);
    SetMarkAt(t.w().context(), 1, from);
    s->poll();
    QTest::mousePress(s, Qt::LeftButton, {}, t.at(s->xOfFrame(from)));
    QTest::mouseMove(s, t.at(w / 2));
    QTest::mouseRelease(s, Qt::LeftButton, {}, t.at(w / 2));
    EXPECT_EQ(t.mark(1), s->frameAt(w / 2));
    // The frame whose columns hold the pointer's: from its first column up to the next frame's.
    const qint64 first = s->viewFirstFrame();
    EXPECT_LE((t.mark(1) - first) * w, qint64(w / 2) * frames + frames / 2);
    EXPECT_GT((t.mark(1) + 1 - first) * w, qint64(w / 2) * frames + frames / 2);
    EXPECT_EQ(s->xOfFrame(t.mark(1)), frames < w ? int((t.mark(1) - first) * w / frames) : w / 2);
  }

  // The wheel scrolls a tenth of the view each notch towards the end; the scroll bar's end
  // shows the file's end; PageUp turns back a page.
  const qint64 first = s->viewFirstFrame(), frames = s->viewFrames();
  Wheel(s, x, -1, {});
  EXPECT_EQ(s->viewFirstFrame(), first + frames / 10);
  s->scrollBar()->setValue(s->scrollBar()->maximum());
  EXPECT_EQ(s->viewFirstFrame() + s->viewFrames(), kLong);
  EXPECT_EQ(s->frameAt(w - 1), kLong);
  QTest::keyClick(s, Qt::Key_PageUp);
  EXPECT_EQ(s->viewFirstFrame(), kLong - 2 * frames);
  EXPECT_EQ(s->scrollBar()->value(), s->scrollBar()->maximum() - s->scrollBar()->pageStep());

  // M shows the marks with both lines inside; 0 the whole file again.
  SetMarkAt(t.w().context(), 1, 100000);
  SetMarkAt(t.w().context(), 2, 300000);
  QTest::keyClick(s, Qt::Key_M);
  EXPECT_LT(s->viewFirstFrame(), 100000);
  EXPECT_GT(s->viewFirstFrame() + s->viewFrames(), 300000);
  EXPECT_LT(s->viewFrames(), 300000);
  const QString marksDescribed = s->accessibleDescription();
  QTest::keyClick(s, Qt::Key_0);
  EXPECT_FALSE(s->zoomed());
  EXPECT_EQ(s->frameAt(w - 1), kLong);
  EXPECT_NE(s->accessibleDescription(), marksDescribed);  // screen readers hear the view change

  // While playing, a zoomed view turns to the page the position goes on to, unless F turned
  // that off.
  for (const bool follow : {true, false}) {
    SCOPED_TRACE(follow);
    s->setView(0, kLong / 8);
    if (!follow) QTest::keyClick(s, Qt::Key_F);
    EXPECT_EQ(s->followsPlay(), follow);
    t.transport().perform(Transport::Command::Play);
    SeekToPosition(t.w().context(), kLong / 2);
    s->poll();
    const qint64 position = t.transport().positionFrames();
    EXPECT_EQ(s->viewFirstFrame() <= position && position < s->viewFirstFrame() + s->viewFrames(), follow);
    EXPECT_EQ(s->viewFirstFrame() == 0, !follow);
    t.transport().perform(Transport::Command::Stop);
  }
}

TEST(OverviewStrip, ZoomedToSingleSamplesItDrawsTheLineThroughTheFilesSamplesOnceRead) {
  StripWindow t(true);
  OverviewStrip* s = t.strip;
  const int w = s->width();
  const qint64 frames = (w + OverviewStrip::kMostColumnsPerFrame - 1) / OverviewStrip::kMostColumnsPerFrame;
  const qint64 first = 12345;
  s->setView(first, frames);
  ASSERT_EQ(s->viewFrames(), frames);
  EXPECT_TRUE(s->atSampleLevel());
  // Until the read has come the summary's fine blocks are drawn: never an empty column.
  for (int x = 0; x < w; ++x) ASSERT_FALSE(s->columns().at(x, 0).empty) << x;
  QTRY_VERIFY_WITH_TIMEOUT((s->poll(), s->samplesShown()), 10000);
  const std::vector<qint32> samples = t.transport().device().readFrames(first, frames);
  const int h = s->waveHeight();  // under the scroll bar's row
  ASSERT_EQ(qint64(samples.size()), frames);
  for (qint64 f = 0; f < frames; ++f) {
    // The sample lies where the line crosses the middle of its frame's columns.
    const int x = int((2 * f + 1) * w / (2 * frames)), row = SampleRow(qint16(samples[size_t(f)]), 0, h);
    const ColumnExtent& a = s->columns().at(x - 1, 0);
    const ColumnExtent& b = s->columns().at(x, 0);
    EXPECT_TRUE(std::min(a.top, b.top) <= row && row <= std::max(a.bottom, b.bottom)) << "frame " << first + f;
  }
  // The ruler keeps its ticks at this zoom.
  EXPECT_FALSE(RulerTicks(first, frames, StripWindow::kRate, w, 60).empty());
}

TEST(OverviewStrip, ARecordingNotYetSavedZoomsNoFinerThanAFineBlockAColumn) {
  RecordWindow tw;
  OverviewStrip* const strip = RecordingShown(tw);
  ASSERT_NE(strip, nullptr);
  Transport& transport = tw.w().context().transport;
  for (int i = 0; i < 8; ++i) tw.clock().advance(5000);
  transport.perform(Transport::Command::Stop);
  ASSERT_TRUE(WaitUntil([&] { return transport.mode() == mode::kStopped && transport.summary() && transport.summary()->done(); }));
  strip->poll();
  ASSERT_GT(transport.lengthFrames(), OverviewStrip::kLeastFramesPerColumn * strip->width());
  strip->setView(1000, 1);
  EXPECT_EQ(strip->viewFrames(), OverviewStrip::kLeastFramesPerColumn * strip->width());
  EXPECT_FALSE(strip->atSampleLevel());
}

// Stopped with its summary done the strip's timer sleeps: a seek, a mark set by the menu and
// nudged by the window's key, a cut and its undo by Ctrl+Z reach it by the transport's and the
// document's signals, with no poll of its own.
TEST(OverviewStrip, TheSignalsBringEveryChangeWhileItsTimerSleeps) {
  StripWindow t;
  ASSERT_TRUE(WaitUntil([&] { return t.strip->pollInterval() == 0; }));
  t.w().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&t.w()));
  t.strip->setFocus();
  auto shows = [&](const QString& text) { return t.strip->accessibleDescription().contains(text); };
  auto spans = [&] { return t.strip->frameAt(t.strip->width() - 1); };

  t.transport().seek(5 * 8000);
  EXPECT_TRUE(shows(QStringLiteral("位置 5.000 秒"))) << t.strip->accessibleDescription().toStdString();
  FindAction(t.w(), "mnuEditMark1")->trigger();
  EXPECT_TRUE(shows(QStringLiteral("マーク1 5.000 秒")));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right, Qt::AltModifier | Qt::ShiftModifier);  // 10 ms on
  EXPECT_TRUE(shows(QStringLiteral("マーク1 5.010 秒"))) << t.strip->accessibleDescription().toStdString();

  t.dialogs.answer(MsgResult::Ok);  // the confirmation
  FindAction(t.w(), "mnuEditCutFrontMark")->trigger();
  ASSERT_EQ(t.transport().lengthFrames(), kLength - 5 * 8000 - 80);
  EXPECT_EQ(spans(), kLength - 5 * 8000 - 80);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
  ASSERT_EQ(t.transport().lengthFrames(), kLength);
  EXPECT_EQ(spans(), kLength);
  EXPECT_TRUE(shows(QStringLiteral("マーク1 5.010 秒")));
  EXPECT_TRUE(WaitUntil([&] { return t.strip->pollInterval() == 0; }));

  // Another program puts a shorter file under the name: the redo is refused, and the file loaded
  // as it now is shows whole, its marks gone.
  const QString other = t.path(QStringLiteral("other.wav"));
  WriteSilentWav(other, 8000, 1, 16, kLength / 2);
  ASSERT_TRUE(QFile::remove(t.document().path()) && QFile::rename(other, t.document().path()));
  t.dialogs.answer(MsgResult::Yes);  // load it as it is
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::ControlModifier);
  ASSERT_EQ(t.transport().lengthFrames(), kLength / 2);
  EXPECT_EQ(spans(), kLength / 2);
  EXPECT_FALSE(shows(QStringLiteral("マーク1")));
}

// A recording that the record timer ends is shown whole at once, and the strip's polls end with it.
TEST(OverviewStrip, ARecordingsEndAtTheTimerShowsWithoutAPoll) {
  RecordWindow tw;
  tw.state.RecTimer = 2000;
  OverviewStrip* const strip = RecordingShown(tw);
  ASSERT_NE(strip, nullptr);
  Transport& transport = tw.w().context().transport;
  EXPECT_GE(strip->pollInterval(), OverviewStrip::kRecordingPollMs) << "recording";
  tw.clock().advance(3000);
  ASSERT_TRUE(WaitUntil([&] { return transport.state() == Transport::State::Stopped; }));
  EXPECT_GT(transport.lengthFrames(), 0);
  EXPECT_EQ(strip->xOfFrame(transport.lengthFrames()), strip->width() - 1) << "the strip spans the file again";
  EXPECT_TRUE(WaitUntil([&] { return strip->pollInterval() == 0; }));
}
