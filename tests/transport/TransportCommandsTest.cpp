// SPDX-License-Identifier: GPL-3.0-or-later
// The user's commands: notifications before and after each action, cancelling, commands not
// available, and where Previous, Next, Back and Step go.
#include "TransportFixture.h"

namespace {

using B = Transport::Command;

class TransportCommandsTest : public TransportTest {
 protected:
  void SetUp() override {
    TransportTest::SetUp();
    QObject::connect(&transport, &Transport::commandRequested, &transport, [this](B b, bool& cancel) {
      events << QStringLiteral("clicked %1").arg(static_cast<int>(b));
      if (b == cancelButton) cancel = true;
      if (b == B::Record) transport.setRecordTimerEnd(recordTimerEnd);  // as the window's handler does
    });
    QObject::connect(&transport, &Transport::commandCompleted, &transport, [this](B b, DeviceError error) {
      events << QStringLiteral("completed %1 %2 mode %3")
                    .arg(static_cast<int>(b))
                    .arg(DeviceErrorCode(error))
                    .arg(transport.mode());
    });
  }

  QStringList events;
  std::optional<B> cancelButton;
  std::optional<qint64> recordTimerEnd;
};

TEST_F(TransportCommandsTest, EachActionIsAnnouncedAndMayBeCancelled) {
  open(writeWav(QStringLiteral("a.wav"), 1000));
  cancelButton = B::Play;
  transport.perform(B::Play);
  EXPECT_EQ(events, QStringList{QStringLiteral("clicked 2")});
  EXPECT_EQ(transport.mode(), mode::kStopped);

  events.clear();
  cancelButton.reset();
  transport.perform(B::Play);
  EXPECT_EQ(events, (QStringList{QStringLiteral("clicked 2"), QStringLiteral("completed 2 0 mode 526")}));

  // A command that is not available does nothing: no notification, no action.
  events.clear();
  ASSERT_FALSE(transport.isAvailable(B::Record));
  transport.perform(B::Record);
  transport.perform(B::Play);
  EXPECT_TRUE(events.isEmpty());
  EXPECT_EQ(transport.mode(), mode::kPlaying);

  transport.perform(B::Stop);
  EXPECT_EQ(events.last(), QStringLiteral("completed 6 0 mode 525"));
}

TEST_F(TransportCommandsTest, RecordButtonStopsAtTheRecordTimerEndItsNotificationSets) {
  open(writeWav(QStringLiteral("new.wav"), 0));
  transport.setRecordEnabled(true);
  recordTimerEnd = 2403;
  QSignalSpy done(&transport, &Transport::done);
  transport.perform(B::Record);
  EXPECT_EQ(events.last(), QStringLiteral("completed 7 0 mode 527"));
  ASSERT_TRUE(runUntilDone(done));
  EXPECT_EQ(transport.lengthFrames(), 2403);
  EXPECT_EQ(transport.mode(), mode::kStopped);
}

TEST_F(TransportCommandsTest, PlayAtTheEndStartsAgainFromTheBeginning) {
  open(writeWav(QStringLiteral("a.wav"), 1000));
  QSignalSpy done(&transport, &Transport::done);
  transport.perform(B::Play);
  ASSERT_TRUE(runUntilDone(done));
  ASSERT_EQ(transport.positionFrames(), 8000);
  transport.perform(B::Play);
  EXPECT_EQ(transport.mode(), mode::kPlaying);
  EXPECT_LT(transport.positionFrames(), 800);
}

// Back and Step move one second of the file's own frames, to the frame, at any rate; the ends
// hold them. A file of three seconds and five frames, so that no end lies on a whole second.
TEST_F(TransportCommandsTest, NavigationMovesTheExactFramesAndKeepsAPlayGoing) {
  for (const int rate : {8000, 44100, 96000}) {
    SCOPED_TRACE(rate);
    const qint64 length = 3 * qint64{rate} + 5;
    const QString file = path(QStringLiteral("a%1.wav").arg(rate));
    ASSERT_TRUE(wavtest::WriteFile(file, wavtest::Wav(wavtest::Fmt(1, 1, rate, 16), wavtest::Pattern(length * 2))));
    open(file);
    ASSERT_EQ(transport.sampleRate(), rate);
    ASSERT_EQ(transport.lengthFrames(), length);
    const qint64 odd = rate + rate / 2 + 7;  // a frame between any two milliseconds at 44.1 kHz
    const struct {
      qint64 start;
      B button;
      qint64 expected;
    } cases[] = {
        {odd, B::Previous, 0},          {odd, B::Next, length},
        {odd, B::Back, odd - rate},     {odd, B::Step, odd + rate},
        {rate / 2, B::Back, 0},         {length - rate / 2, B::Step, length},
        {length, B::Back, length - rate}, {0, B::Step, rate},
    };
    for (const auto& c : cases) {
      transport.seek(c.start);
      ASSERT_EQ(transport.positionFrames(), c.start);  // a seek lands on the frame asked for
      transport.perform(c.button);
      EXPECT_EQ(transport.positionFrames(), c.expected) << "from " << c.start << " button " << static_cast<int>(c.button);
      EXPECT_EQ(transport.mode(), mode::kStopped);
    }

    transport.play(odd);
    transport.perform(B::Step);
    EXPECT_EQ(transport.mode(), mode::kPlaying);
    EXPECT_EQ(transport.positionFrames(), odd + rate);
    transport.perform(B::Previous);
    EXPECT_EQ(transport.mode(), mode::kPlaying);
    EXPECT_EQ(transport.positionFrames(), 0);
    transport.stop();
  }
}

}  // namespace
