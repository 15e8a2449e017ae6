// SPDX-License-Identifier: GPL-3.0-or-later
// The start timer on the main window, with the wall clock and the sound card both under the
// test's hand: the wait of a prepared recording, its countdown, the start at the time with the
// timer's length, and what ends the wait or refuses a time that has passed.
#include <QSlider>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

#include "context/Settings.h"
#include "engine/DeviceMode.h"
#include "recording/ScheduledStart.h"
#include "support/RecordWindow.h"
#include "transport/Transport.h"
#include "ui/TransportBar.h"

namespace {
const QString kFormat = QStringLiteral("f=8000Hz  16bit Sampling  Monaural");

struct StartWindow : RecordWindow {
  StartWindow() {
    state.Frequency = 8000;
    state.BitsPerSample = 16;
    state.Channels = 1;
    state.Interval = 60000;  // the control's own status timer stays out of the way
  }
  ScheduledStart& start() { return w().scheduledStart(); }
  Transport& transport() { return w().context().transport; }
  QString message() { return w().panelText(MainView::Panel::Message); }
  QString stored() { return settings.GetSetting(settings::kApp, settings::kSection, settings::kRecStart, "absent"); }
  // The start time in seconds from the wall clock's now, as the options would store it.
  void setStartIn(qint64 seconds) {
    state.RecStart = wallClock.now().addSecs(seconds);
    StoreStartTime(settings, state.RecStart);
  }
  void passSeconds(qint64 seconds) {
    wallClock.advanceSeconds(seconds);
    start().tick();
  }
};
}  // namespace

TEST(ScheduledStart, WaitsCountingDownAndRecordsAtTheTimeForTheTimersLength) {
  StartWindow tw;
  tw.state.RecTimer = 2000;
  QList<bool> told;
  QObject::connect(&tw.start(), &ScheduledStart::waitingChanged, [&](bool w) { told << w; });
  // Set while nothing is prepared, the start waits for a recording to be.
  tw.setStartIn(3725);
  tw.start().tick();
  EXPECT_FALSE(tw.start().waiting());
  tw.newRecording(tw.path("timed.wav"));
  EXPECT_EQ(tw.message(), kFormat);
  tw.start().tick();
  EXPECT_TRUE(tw.start().waiting());
  EXPECT_EQ(tw.message(), QStringLiteral("録音開始まで 1:02:05"));
  // While it waits, Stop is offered to end the wait.
  EXPECT_TRUE(tw.transportBar()->button(Transport::Command::Stop)->isEnabled());
  tw.passSeconds(3724);
  EXPECT_EQ(tw.message(), QStringLiteral("録音開始まで 0:00:01"));
  EXPECT_EQ(tw.transport().mode(), mode::kStopped);

  tw.passSeconds(1);
  ASSERT_EQ(tw.transport().mode(), mode::kRecording);
  EXPECT_FALSE(tw.start().waiting());
  EXPECT_EQ(told, (QList<bool>{true, false}));
  // Used once: nothing is left to start another recording later.
  EXPECT_FALSE(tw.state.RecStart.isValid());
  EXPECT_EQ(tw.stored(), "");
  EXPECT_EQ(tw.message(), kFormat);
  tw.clock().advance(3000);
  ASSERT_TRUE(WaitUntil([&] { return tw.transport().mode() == mode::kStopped && tw.slider()->isEnabled(); }));
  EXPECT_EQ(tw.transport().lengthFrames(), 2 * 8000);
  tw.document().setUnsaved(false);
}

TEST(ScheduledStart, RecordBeforeTheTimeStartsAtOnceAndTheTimeDoesNotRecordAgain) {
  StartWindow tw;
  tw.newRecording(tw.path("early.wav"));
  tw.setStartIn(600);
  tw.start().tick();
  ASSERT_TRUE(tw.start().waiting());
  tw.transportBar()->button(Transport::Command::Record)->click();
  ASSERT_EQ(tw.transport().mode(), mode::kRecording);
  EXPECT_FALSE(tw.start().waiting());
  tw.clock().advance(1000);
  tw.transport().perform(Transport::Command::Stop);
  ASSERT_TRUE(WaitUntil([&] { return tw.transport().mode() == mode::kStopped && tw.slider()->isEnabled(); }));
  tw.passSeconds(600);
  EXPECT_EQ(tw.transport().mode(), mode::kStopped);
  EXPECT_FALSE(tw.start().waiting());
  tw.document().setUnsaved(false);
}

// The tick runs only while a prepared recording may wait for its start time: not before the
// recording is prepared, not once Stop has ended its wait.
TEST(ScheduledStart, StopEndsTheWaitAndANewRecordingWaitsAgain) {
  StartWindow tw;
  tw.setStartIn(120);
  tw.w().scheduledStart().followStartTime();
  EXPECT_FALSE(tw.start().ticking()) << "nothing prepared";
  tw.newRecording(tw.path("stopped.wav"));
  EXPECT_TRUE(tw.start().ticking());
  tw.start().tick();
  ASSERT_TRUE(tw.start().waiting());
  tw.transportBar()->button(Transport::Command::Stop)->click();
  EXPECT_FALSE(tw.start().waiting());
  EXPECT_FALSE(tw.start().ticking());
  EXPECT_EQ(tw.message(), kFormat);
  EXPECT_FALSE(tw.transportBar()->button(Transport::Command::Stop)->isEnabled());
  tw.passSeconds(60);
  EXPECT_FALSE(tw.start().waiting());
  // The time stays set, for the next recording prepared.
  tw.newRecording(tw.path("again.wav"));
  tw.start().tick();
  EXPECT_TRUE(tw.start().waiting());
  EXPECT_EQ(tw.message(), QStringLiteral("録音開始まで 0:01:00"));
  // So does the window's close, for whoever follows the wait.
  {
    QList<bool> told;
    auto closing = std::make_unique<ScheduledStart>(tw.w().context());
    closing->tick();
    ASSERT_TRUE(closing->waiting());
    QObject::connect(closing.get(), &ScheduledStart::waitingChanged, [&](bool w) { told << w; });
    closing.reset();
    EXPECT_EQ(told, QList<bool>{false});
  }
  // Opening another file ends the wait too.
  WriteSilentWav(tw.path("other.wav"), 8000, 1, 16, 800);
  tw.w().context().document.open(tw.path("other.wav"));
  EXPECT_FALSE(tw.start().waiting());
}

TEST(ScheduledStart, ATimeFoundPastIsToldAndNothingIsRecorded) {
  struct Case {
    const char* name;
    qint64 startIn;    // seconds from now when the recording is prepared
    qint64 jump;       // seconds the clock moves after the first tick
  };
  for (const Case& c : {Case{"past before the wait", -5, 0}, Case{"machine asleep past the time", 30, 7200},
                        Case{"clock put forward past the time", 30, 30 + ScheduledStart::kLateSeconds + 1}}) {
    StartWindow tw;
    int missed = 0;
    QObject::connect(&tw.start(), &ScheduledStart::missed, [&] { ++missed; });
    tw.newRecording(tw.path("late.wav"));
    tw.dialogs.answer(MsgResult::Ok);  // the box that tells of the time passed
    tw.setStartIn(c.startIn);
    tw.start().tick();
    if (c.jump != 0) {
      EXPECT_TRUE(tw.start().waiting()) << c.name;
      tw.passSeconds(c.jump);
    }
    EXPECT_EQ(tw.transport().mode(), mode::kStopped) << c.name;
    EXPECT_FALSE(tw.start().waiting()) << c.name;
    ASSERT_EQ(tw.dialogs.shown().size(), 1) << c.name;
    EXPECT_TRUE(tw.dialogs.shown()[0].box.text.startsWith(QStringLiteral("録音開始時刻 ("))) << c.name;
    EXPECT_EQ(missed, 1) << c.name;
    EXPECT_FALSE(tw.state.RecStart.isValid()) << c.name;
    EXPECT_EQ(tw.stored(), "") << c.name;
    EXPECT_EQ(tw.message(), kFormat) << c.name;
  }
}

TEST(ScheduledStart, AStartTickAFewSecondsLateStillStarts) {
  StartWindow tw;
  tw.newRecording(tw.path("slow.wav"));
  tw.setStartIn(10);
  tw.start().tick();
  tw.passSeconds(10 + ScheduledStart::kLateSeconds);
  EXPECT_EQ(tw.transport().mode(), mode::kRecording);
  EXPECT_TRUE(tw.dialogs.shown().isEmpty());
  tw.transport().perform(Transport::Command::Stop);
  ASSERT_TRUE(WaitUntil([&] { return tw.transport().mode() == mode::kStopped && tw.slider()->isEnabled(); }));
  tw.document().setUnsaved(false);
}

TEST(ScheduledStart, StoredStartTimeAtStartUp) {
  const QDateTime now(QDate(2027, 1, 1), QTime(12, 0));
  struct Case {
    QString stored;
    QDateTime read;
    QString left;  // what the settings hold after the start-up
  };
  for (const Case& c : {Case{"2027-01-01T21:00:00", QDateTime(QDate(2027, 1, 1), QTime(21, 0)), "2027-01-01T21:00:00"},
                        Case{"2027-01-01T11:59:59", QDateTime(), ""}, Case{"tonight", QDateTime(), "tonight"},
                        Case{"", QDateTime(), ""}}) {
    TestWindow t;
    t.wallClock.set(now);
    t.settings.SaveSetting(settings::kApp, settings::kSection, settings::kRecStart, c.stored);
    t.w().startUp();
    EXPECT_EQ(t.state.RecStart, c.read) << c.stored.toStdString();
    EXPECT_EQ(t.settings.GetSetting(settings::kApp, settings::kSection, settings::kRecStart, "absent"), c.left)
        << c.stored.toStdString();
    EXPECT_EQ(FindAction(t.w(), "mnuOptionSettingRecoadTimer")->isChecked(), c.read.isValid());
  }
}

TEST(ScheduledStart, CountdownText) {
  for (const auto& [seconds, text] : std::initializer_list<std::pair<qint64, const char*>>{
           {1, "録音開始まで 0:00:01"}, {5025, "録音開始まで 1:23:45"}, {176400, "録音開始まで 49:00:00"}}) {
    EXPECT_EQ(CountdownText(seconds), QString::fromUtf8(text));
  }
}
