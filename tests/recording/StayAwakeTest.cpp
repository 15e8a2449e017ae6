// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop kept awake while a recording runs or the program waits to record, on the virtual
// sound card and the recording test double of the sleep inhibitor.
#include <gtest/gtest.h>

#include <functional>

#include "recording/ScheduledStart.h"
#include "recording/StayAwake.h"
#include "support/RecordWindow.h"
#include "transport/Transport.h"

namespace {
struct RecordingEnd {
  const char* name;
  std::function<void(RecordWindow&)> end;
};

void PrintTo(const RecordingEnd& e, std::ostream* out) { *out << e.name; }

class StayAwakeEnds : public ::testing::TestWithParam<RecordingEnd> {};

TEST_P(StayAwakeEnds, HeldFromTheRecordThroughItsPauseAndLetGoAtItsEnd) {
  RecordWindow tw;
  Transport& transport = StartRecordingIntoNewFile(tw);
  ASSERT_EQ(transport.state(), Transport::State::Recording);
  EXPECT_TRUE(tw.sleepInhibitor.held);
  EXPECT_EQ(tw.sleepInhibitor.reasons, QStringList{QStringLiteral("録音中")});
  tw.clock().advance(100);
  transport.pause();
  ASSERT_EQ(transport.state(), Transport::State::RecordPaused);
  transport.pause();
  EXPECT_TRUE(tw.sleepInhibitor.held);

  GetParam().end(tw);
  EXPECT_FALSE(tw.sleepInhibitor.held);
  EXPECT_EQ(tw.sleepInhibitor.reasons.size(), 1);
  EXPECT_EQ(tw.sleepInhibitor.releases, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, StayAwakeEnds,
    ::testing::Values(
        RecordingEnd{"stop", [](RecordWindow& tw) { tw.w().context().transport.perform(Transport::Command::Stop); }},
        // The card goes away under the recording: it ends with the device's error.
        RecordingEnd{"device lost",
                     [](RecordWindow& tw) {
                       Transport& transport = tw.w().context().transport;
                       tw.dialogs.answer(MsgResult::Ok);
                       tw.clock().loseStreams();
                       ASSERT_TRUE(WaitUntil([&] { return transport.state() == Transport::State::Stopped; }));
                       EXPECT_NE(transport.waitForEnd(), DeviceError::None);
                     }},
        RecordingEnd{"file closed", [](RecordWindow& tw) { tw.w().context().transport.close(); }},
        // The program ends with the recording under way: the window goes, and what it holds.
        RecordingEnd{"program ends", [](RecordWindow& tw) { tw.window.reset(); }}),
    [](const ::testing::TestParamInfo<RecordingEnd>& info) {
      std::string name = info.param.name;
      for (char& ch : name) if (ch == ' ') ch = '_';
      return name;
    });

}  // namespace

TEST(StayAwake, OneInhibitWhileTheWaitAndTheRecordingOverlap) {
  RecordWindow tw;
  StayAwake& awake = tw.w().stayAwake();
  RecordingSleepInhibitor& inhibitor = tw.sleepInhibitor;
  EXPECT_FALSE(inhibitor.held);

  awake.setWaitingForStart(true);
  EXPECT_TRUE(inhibitor.held);
  Transport& transport = StartRecordingIntoNewFile(tw);
  ASSERT_EQ(transport.state(), Transport::State::Recording);
  awake.setWaitingForStart(false);
  EXPECT_TRUE(inhibitor.held);
  EXPECT_EQ(inhibitor.reasons, QStringList{QStringLiteral("録音の開始待ち")});
  EXPECT_EQ(inhibitor.releases, 0);

  transport.perform(Transport::Command::Stop);
  EXPECT_FALSE(inhibitor.held);
  EXPECT_EQ(inhibitor.reasons.size(), 1);
  EXPECT_EQ(inhibitor.releases, 1);

  // A play is no recording.
  transport.play();
  EXPECT_FALSE(inhibitor.held);
  EXPECT_EQ(inhibitor.reasons.size(), 1);
}

// The main window's start timer keeps the desktop awake from its wait into its recording, and a
// wait ended by Stop lets go.
TEST(StayAwake, HeldWhileTheStartTimerWaitsAndOnIntoItsRecording) {
  RecordWindow tw;
  tw.state.Frequency = 8000;
  tw.state.BitsPerSample = 16;
  tw.state.Channels = 1;
  tw.state.Interval = 60000;
  ScheduledStart& start = tw.w().scheduledStart();
  Transport& transport = tw.w().context().transport;
  RecordingSleepInhibitor& inhibitor = tw.sleepInhibitor;

  tw.newRecording(tw.path("timed.wav"));
  tw.state.RecStart = tw.wallClock.now().addSecs(60);
  start.tick();
  ASSERT_TRUE(start.waiting());
  EXPECT_TRUE(inhibitor.held);
  EXPECT_EQ(inhibitor.reasons, QStringList{QStringLiteral("録音の開始待ち")});

  tw.wallClock.advanceSeconds(60);
  start.tick();
  ASSERT_EQ(transport.state(), Transport::State::Recording);
  EXPECT_TRUE(inhibitor.held);
  EXPECT_EQ(inhibitor.releases, 0);
  transport.perform(Transport::Command::Stop);
  EXPECT_FALSE(inhibitor.held);
  EXPECT_EQ(inhibitor.releases, 1);
  tw.document().setUnsaved(false);

  // A wait that Stop ends keeps nobody awake.
  tw.newRecording(tw.path("second.wav"));
  tw.state.RecStart = tw.wallClock.now().addSecs(60);
  start.tick();
  ASSERT_TRUE(start.waiting());
  EXPECT_TRUE(inhibitor.held);
  start.endWait();
  EXPECT_FALSE(start.waiting());
  EXPECT_FALSE(inhibitor.held);
  EXPECT_EQ(inhibitor.releases, 2);
}
