// SPDX-License-Identifier: GPL-3.0-or-later
// The transport by keyboard: each key and each 操作 menu item presses its button, with the
// button's checks; the widgets that use a key themselves keep it and the slider's keys seek; a
// pause shows; the Tab order; and a whole recording made, saved, opened, marked, cut and played
// without the mouse.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

#include "engine/DeviceMode.h"
#include "support/RecordWindow.h"
#include "transport/Transport.h"
#include "app/TransportEvents.h"
#include "engine/WaveSummary.h"
#include "ui/OverviewStrip.h"
#include "ui/TransportBar.h"

namespace {

using C = Transport::Command;
using S = Transport::State;
const StreamFormat kMono16{8000, 1, SampleType::S16};

// The main window on the screen and active, as the keys need, recording 8 kHz 16-bit mono.
struct KeyWindow : RecordWindow {
  KeyWindow() {
    state.Frequency = 8000;
    state.BitsPerSample = 16;
    state.Channels = 1;
    state.Interval = 60000;
    w().show();
    w().activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w()));
  }
  Transport& transport() { return w().context().transport; }
  QToolButton* button(C command) { return transportBar()->button(command); }
  // A 20-second file loaded by File > Load, stopped at 5 s.
  void openAt5s() {
    const QString file = path(QStringLiteral("twenty.wav"));
    WriteSilentWav(file, 8000, 1, 16, 20 * 8000);
    dialogs.chooseFile(file);
    action(QStringLiteral("mnuFileLoad"))->trigger();
    ASSERT_EQ(transport().state(), S::Stopped);
    transport().seek(5 * 8000);
    StepAndFollowPosition(w().context());  // the slider and the label there, as after a jump
  }
  void playAt5s() {
    openAt5s();
    button(C::Play)->click();
    ASSERT_EQ(transport().state(), S::Playing);
  }
  void record() {
    newRecording(path(QStringLiteral("new.wav")));
    button(C::Record)->click();
    ASSERT_EQ(transport().state(), S::Recording);
  }
  bool reaches(S s) {
    return WaitUntil([&] { return transport().state() == s; });
  }
};

// Presses a menu item by keyboard: Alt with the menu's access key, then the item's access key.
void PressMenuItem(QWidget& window, Qt::Key menuKey, Qt::Key itemKey) {
  QTest::keyClick(&window, menuKey, Qt::AltModifier);
  ASSERT_TRUE(WaitUntil([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }))
      << "no menu opened";
  QTest::keyClick(QApplication::activePopupWidget(), itemKey);
  ASSERT_TRUE(WaitUntil([] { return QApplication::activePopupWidget() == nullptr; })) << "the menu stayed open";
  // The offscreen platform leaves the closed popup the active window, where a window system gives
  // the activation back to the window.
  if (QApplication::activeWindow() != &window) window.activateWindow();
  ASSERT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == &window; }));
}

}  // namespace

TEST(TransportKeys, EachKeyAndMenuItemActsAsItsButton) {
  using Step = std::function<void(KeyWindow&)>;
  auto key = [](Qt::Key k) { return Step([k](KeyWindow& t) { QTest::keyClick(&t.w(), k); }); };
  auto item = [](Qt::Key k) { return Step([k](KeyWindow& t) { PressMenuItem(t.w(), Qt::Key_P, k); }); };
  const Step stopped = [](KeyWindow& t) { t.openAt5s(); };
  const Step playing = [](KeyWindow& t) { t.playAt5s(); };
  const Step playPaused = [](KeyWindow& t) {
    t.playAt5s();
    t.button(C::Pause)->click();
  };
  const Step ready = [](KeyWindow& t) { t.newRecording(t.path(QStringLiteral("new.wav"))); };
  const Step recording = [](KeyWindow& t) { t.record(); };
  const Step recordPaused = [](KeyWindow& t) {
    t.record();
    t.button(C::Pause)->click();
  };
  // As after Esc has closed a menu: the menu bar keeps the focus.
  const Step menuBarFocused = [](KeyWindow& t) {
    t.openAt5s();
    t.w().menuBar()->setFocus();
  };
  const Step keyOnFocus = [](KeyWindow&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); };
  const Step heldBack = [](KeyWindow& t) {
    t.openAt5s();
    t.w().setTransportEnabled(false);  // as while a cut runs
  };
  struct Case {
    const char* what;
    Step setUp;
    Step press;
    S state;
    qint64 position;  // frames, 8000 a second; -1: not checked (a recording's)
  };
  const Case cases[] = {
      {"Space plays", stopped, key(Qt::Key_Space), S::Playing, 40000},
      {"再生 plays", stopped, item(Qt::Key_P), S::Playing, 40000},
      {"Space pauses a play", playing, key(Qt::Key_Space), S::PlayPaused, 40000},
      {"一時停止 pauses a play", playing, item(Qt::Key_A), S::PlayPaused, 40000},
      {"Space resumes a play", playPaused, key(Qt::Key_Space), S::Playing, 40000},
      {"再生 resumes a play", playPaused, item(Qt::Key_P), S::Playing, 40000},
      {"Space pauses a recording", recording, key(Qt::Key_Space), S::RecordPaused, -1},
      {"Space resumes a recording", recordPaused, key(Qt::Key_Space), S::Recording, -1},
      {"一時停止 resumes a recording", recordPaused, item(Qt::Key_A), S::Recording, -1},
      {"R records", ready, key(Qt::Key_R), S::Recording, -1},
      {"録音 records", ready, item(Qt::Key_R), S::Recording, -1},
      {"R on a file not enabled for recording does nothing", stopped, key(Qt::Key_R), S::Stopped, 40000},
      {"S stops a play", playing, key(Qt::Key_S), S::Stopped, 40000},
      {"Esc stops a recording", recording, key(Qt::Key_Escape), S::Stopped, -1},
      {"停止 stops a paused recording", recordPaused, item(Qt::Key_S), S::Stopped, -1},
      {"Home goes to the start", stopped, key(Qt::Key_Home), S::Stopped, 0},
      {"先頭へ goes to the start", stopped, item(Qt::Key_H), S::Stopped, 0},
      {"End goes to the end", stopped, key(Qt::Key_End), S::Stopped, 160000},
      {"末尾へ goes to the end", stopped, item(Qt::Key_E), S::Stopped, 160000},
      {"Left steps back", stopped, key(Qt::Key_Left), S::Stopped, 32000},
      {"戻る steps back", stopped, item(Qt::Key_B), S::Stopped, 32000},
      {"Right steps on", stopped, key(Qt::Key_Right), S::Stopped, 48000},
      {"進む steps on", stopped, item(Qt::Key_F), S::Stopped, 48000},
      {"Right while playing plays on from there", playing, key(Qt::Key_Right), S::Playing, 48000},
      {"Space with the menu bar focused plays", menuBarFocused, keyOnFocus, S::Playing, 40000},
      {"keys do nothing while the buttons are held back", heldBack, key(Qt::Key_Space), S::Stopped, 40000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KeyWindow t;
    c.setUp(t);
    c.press(t);
    EXPECT_TRUE(t.reaches(c.state)) << static_cast<int>(t.transport().state());
    if (c.position >= 0) {
      EXPECT_EQ(t.transport().positionFrames(), c.position);
    }
    EXPECT_TRUE(t.dialogs.shown().isEmpty());
  }
}

TEST(TransportKeys, APausedRunShowsItUntilItGoesOnOrStops) {
  KeyWindow t;
  t.record();
  const QString before = t.w().panelText(MainView::Panel::Message);
  QTest::keyClick(&t.w(), Qt::Key_Space);
  ASSERT_EQ(t.transport().state(), S::RecordPaused);
  EXPECT_TRUE(t.button(C::Pause)->isChecked());
  EXPECT_EQ(t.w().panelText(MainView::Panel::Message), QStringLiteral("一時停止中"));
  QTest::keyClick(&t.w(), Qt::Key_Space);
  ASSERT_EQ(t.transport().state(), S::Recording);
  EXPECT_FALSE(t.button(C::Pause)->isChecked());
  EXPECT_EQ(t.w().panelText(MainView::Panel::Message), before);

  // Paused, then stopped: the bar no longer claims a pause, and the button comes up.
  QTest::keyClick(&t.w(), Qt::Key_Space);
  QTest::keyClick(&t.w(), Qt::Key_S);
  ASSERT_TRUE(t.reaches(S::Stopped));
  EXPECT_FALSE(t.button(C::Pause)->isChecked());
  EXPECT_EQ(t.w().panelText(MainView::Panel::Message), before);
}

TEST(TransportKeys, TheFocusedSliderAndButtonsKeepTheirKeysAndTheSliderSeeks) {
  KeyWindow t;
  t.openAt5s();
  QSlider* slider = t.slider();
  slider->setFocus();
  QSignalSpy commands(&t.transport(), &Transport::commandRequested);

  QTest::keyClick(slider, Qt::Key_Right);  // the slider's step, not the transport's
  EXPECT_EQ(slider->value(), 6);
  EXPECT_EQ(t.transport().positionFrames(), 48000);
  QTest::keyClick(slider, Qt::Key_End);
  EXPECT_EQ(t.transport().positionFrames(), 160000);
  QTest::keyClick(slider, Qt::Key_Home);
  EXPECT_EQ(t.transport().positionFrames(), 0);
  EXPECT_EQ(commands.count(), 0);

  // A keyed seek while playing plays on from there; the status step moving the slider seeks not.
  QTest::keyClick(&t.w(), Qt::Key_Space);
  ASSERT_EQ(t.transport().state(), S::Playing);
  QTest::keyClick(slider, Qt::Key_PageUp);
  EXPECT_EQ(t.transport().state(), S::Playing);
  EXPECT_EQ(t.transport().positionFrames(), slider->pageStep() * 8000);
  t.w().setSliderValue(15);
  EXPECT_EQ(t.transport().positionFrames(), slider->pageStep() * 8000);

  // A transport button with the focus takes Space as its own press.
  QTest::keyClick(&t.w(), Qt::Key_S);
  ASSERT_TRUE(t.reaches(S::Stopped));
  t.transport().setRecordEnabled(false);
  QToolButton* step = t.button(C::Step);
  step->setFocus();
  QTest::keyClick(step, Qt::Key_Space);
  EXPECT_EQ(t.transport().state(), S::Stopped);  // Space did not play
  EXPECT_EQ(t.transport().positionFrames(), slider->pageStep() * 8000 + 8000);
}

// Stopped, no status step runs: whichever widget takes Home, End, Left and Right, the position
// label and the slider show where the transport went.
TEST(TransportKeys, ThePositionLabelAndTheSliderFollowEveryKeyedMoveWhileStopped) {
  const struct {
    const char* what;
    std::function<QWidget*(KeyWindow&)> focus;
  } focuses[] = {
      {"the window's keys", [](KeyWindow& t) { return static_cast<QWidget*>(&t.w()); }},
      {"the focused slider", [](KeyWindow& t) { return static_cast<QWidget*>(t.slider()); }},
      {"the focused strip", [](KeyWindow& t) { return t.w().findChild<QWidget*>(QStringLiteral("Overview")); }},
  };
  const struct {
    Qt::Key key;
    int seconds;
  } moves[] = {{Qt::Key_End, 20}, {Qt::Key_Left, 19}, {Qt::Key_Home, 0}, {Qt::Key_Right, 1}};
  for (const auto& f : focuses) {
    SCOPED_TRACE(f.what);
    KeyWindow t;
    t.openAt5s();
    // The strip takes its keys once it has drawn the file.
    ASSERT_TRUE(WaitUntil([&] { return t.transport().summary() && t.transport().summary()->done(); }, 10000));
    t.w().findChild<OverviewStrip*>(QStringLiteral("Overview"))->poll();
    QWidget* target = f.focus(t);
    ASSERT_TRUE(target);
    target->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == target; }));
    for (const auto& m : moves) {
      SCOPED_TRACE(QKeySequence(m.key).toString().toStdString());
      QTest::keyClick(target, m.key);
      EXPECT_EQ(t.transport().positionFrames(), m.seconds * 8000);
      EXPECT_EQ(t.label(QStringLiteral("Label1_1"))->text(), QStringLiteral("位置=%1.000").arg(m.seconds));
      EXPECT_EQ(t.slider()->value(), m.seconds);
    }
  }
}

TEST(TransportKeys, TabGoesFromTheSliderThroughTheStripAndTheEnabledButtonsInTheirOrder) {
  KeyWindow t;
  t.openAt5s();
  t.transport().setRecordEnabled(true);
  t.slider()->setFocus();
  QList<QWidget*> expected{t.slider(), t.w().findChild<QWidget*>(QStringLiteral("Overview"))};
  ASSERT_TRUE(expected.back());
  for (int i = 0; i < Transport::kCommandCount; ++i) {
    QToolButton* b = t.button(static_cast<C>(i));
    EXPECT_FALSE(b->accessibleName().isEmpty());
    EXPECT_TRUE(b->toolTip().startsWith(b->accessibleName() + " (")) << b->toolTip().toStdString();
    if (b->isEnabled()) expected << b;
  }
  ASSERT_EQ(expected.size(), 8);  // the slider, the strip and all buttons but pause and stop
  QList<QWidget*> reached{QApplication::focusWidget()};
  for (int i = 1; i <= expected.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    reached << QApplication::focusWidget();
  }
  expected << t.slider();  // and round again
  EXPECT_EQ(reached, expected);
}

TEST(TransportKeys, AWholeRecordingIsMadeSavedOpenedMarkedCutAndPlayedByKeyboard) {
  KeyWindow t;
  QWidget& w = t.w();
  const QString target = t.path(QStringLiteral("keys.wav"));

  // File > New: the name, then the estimate.
  t.dialogs.chooseFile(target);
  t.dialogs.answer(MsgResult::Ok);
  PressMenuItem(w, Qt::Key_F, Qt::Key_N);
  ASSERT_EQ(t.document().path(), target);
  QTest::keyClick(&w, Qt::Key_R);
  ASSERT_EQ(t.transport().state(), S::Recording);
  t.clock().advance(3000);
  ASSERT_TRUE(WaitUntil([&] { return t.transport().positionFrames() >= 3 * 8000; }));
  QTest::keyClick(&w, Qt::Key_S);
  ASSERT_TRUE(WaitUntil([&] { return t.transport().mode() == mode::kStopped && t.slider()->isEnabled(); }));

  QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);  // File > Save
  ASSERT_FALSE(t.document().isUnsaved());
  t.dialogs.chooseFile(target);
  PressMenuItem(w, Qt::Key_F, Qt::Key_L);  // File > Load
  ASSERT_EQ(t.transport().lengthFrames(), 3 * 8000);
  ASSERT_EQ(t.transport().positionFrames(), 0);

  // Marks at 1 s and 2 s, then keep what lies between them.
  QTest::keyClick(&w, Qt::Key_Right);
  PressMenuItem(w, Qt::Key_E, Qt::Key_1);
  QTest::keyClick(&w, Qt::Key_Right);
  PressMenuItem(w, Qt::Key_E, Qt::Key_2);
  EXPECT_EQ(t.w().markCaption(1), QStringLiteral("ﾏｰｸ&1 1"));
  EXPECT_EQ(t.w().markCaption(2), QStringLiteral("ﾏｰｸ&2 2"));
  t.dialogs.answer(MsgResult::Ok);  // the cut's confirmation
  PressMenuItem(w, Qt::Key_E, Qt::Key_G);
  ASSERT_TRUE(WaitUntil([&] { return t.transport().state() == S::Stopped && t.transport().lengthFrames() == 8000; }));

  t.clock().clearPlayed();
  QTest::keyClick(&w, Qt::Key_Home);
  QSignalSpy done(&t.transport(), &Transport::done);
  QTest::keyClick(&w, Qt::Key_Space);
  ASSERT_EQ(t.transport().state(), S::Playing);
  RunCardUntil(t.clock(), [&] { return !done.isEmpty(); });
  ASSERT_EQ(done.size(), 1);
  const QByteArray kept = VirtualAudioBackend::CaptureBytes(kMono16, 8000, 8000);  // the second second
  EXPECT_TRUE(ReadWav(target).data == kept);
  EXPECT_TRUE(t.clock().played().left(kept.size()) == kept) << t.clock().played().size();
  EXPECT_EQ(t.dialogs.shown().size(), 2);  // the estimate and the cut's confirmation
}
