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
      if (b == B::Record && toOnRecord) transport.setTo(*toOnRecord);  // as the window's handler does
    });
    QObject::connect(&transport, &Transport::commandCompleted, &transport, [this](B b, int error) {
      events << QStringLiteral("completed %1 %2 mode %3").arg(static_cast<int>(b)).arg(error).arg(transport.mode());
    });
  }

  QStringList events;
  std::optional<B> cancelButton;
  std::optional<qint64> toOnRecord;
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

TEST_F(TransportCommandsTest, RecordButtonUsesTheToItsNotificationSets) {
  open(writeWav(QStringLiteral("new.wav"), 0));
  transport.setRecordEnabled(true);
  toOnRecord = 300;
  QSignalSpy done(&transport, &Transport::done);
  transport.perform(B::Record);
  EXPECT_EQ(events.last(), QStringLiteral("completed 7 0 mode 527"));
  ASSERT_TRUE(runUntilDone(done));
  EXPECT_EQ(transport.length(), 300);
  EXPECT_EQ(transport.mode(), mode::kStopped);
}

TEST_F(TransportCommandsTest, PlayAtTheEndStartsAgainFromTheBeginning) {
  open(writeWav(QStringLiteral("a.wav"), 1000));
  QSignalSpy done(&transport, &Transport::done);
  transport.perform(B::Play);
  ASSERT_TRUE(runUntilDone(done));
  ASSERT_EQ(transport.position(), 1000);
  transport.perform(B::Play);
  EXPECT_EQ(transport.mode(), mode::kPlaying);
  EXPECT_LT(transport.position(), 100);
}

TEST_F(TransportCommandsTest, NavigationMovesThePositionAndKeepsAPlayGoing) {
  open(writeWav(QStringLiteral("a.wav"), 3000));
  const struct {
    qint64 start;
    B button;
    qint64 expected;
  } cases[] = {
      {1500, B::Previous, 0},    {1500, B::Next, 3000}, {2500, B::Back, 1500},
      {500, B::Back, 0},     {500, B::Step, 1500},  {2500, B::Step, 3000},
  };
  for (const auto& c : cases) {
    transport.setTo(c.start);
    transport.seek();
    transport.perform(c.button);
    EXPECT_EQ(transport.position(), c.expected) << "from " << c.start << " button " << static_cast<int>(c.button);
    EXPECT_EQ(transport.mode(), mode::kStopped);
  }

  transport.setFrom(500);
  transport.play();
  transport.perform(B::Step);
  EXPECT_EQ(transport.mode(), mode::kPlaying);
  EXPECT_EQ(transport.position(), 1500);
  transport.perform(B::Previous);
  EXPECT_EQ(transport.mode(), mode::kPlaying);
  EXPECT_EQ(transport.position(), 0);
}

}  // namespace
