// The transport buttons: notifications before and after each action, cancelling, disabled
// buttons, and where Prev, Next, Back and Step go.
#include "MediaControlFixture.h"

namespace {

using B = MediaControl::Button;

// Records the control's notifications as strings in events, so that a test can compare their
// order, error codes and modes in one go. The clicked handler runs before the action and can
// cancel it or set To; the completed handler runs after it and notes the mode reached. Tests set
// cancelButton or toOnRecord before pressing, and move the virtual clock when a run has to reach
// its end.
class MediaControlButtonsTest : public MediaControlTest {
 protected:
  void SetUp() override {
    MediaControlTest::SetUp();
    QObject::connect(&mc, &MediaControl::buttonClicked, &mc, [this](B b, bool& cancel) {
      events << QStringLiteral("clicked %1").arg(static_cast<int>(b));
      // An empty cancelButton equals no button, so nothing is cancelled until a test sets it. The
      // flag is a reference, so it must be set before the handler returns.
      if (b == cancelButton) cancel = true;
      if (b == B::Record && toOnRecord) mc.setTo(*toOnRecord);  // as the window's handler does
    });
    QObject::connect(&mc, &MediaControl::buttonCompleted, &mc, [this](B b, int error) {
      events << QStringLiteral("completed %1 %2 mode %3").arg(static_cast<int>(b)).arg(error).arg(mc.Mode());
    });
  }

  QStringList events;
  std::optional<B> cancelButton;
  std::optional<qint64> toOnRecord;
};

TEST_F(MediaControlButtonsTest, EachActionIsAnnouncedAndMayBeCancelled) {
  open(writeWav(QStringLiteral("a.wav"), 1000));
  cancelButton = B::Play;
  mc.press(B::Play);
  EXPECT_EQ(events, QStringList{QStringLiteral("clicked 2")});
  EXPECT_EQ(mc.Mode(), mode::kStopped);

  events.clear();
  cancelButton.reset();
  mc.button(B::Play)->click();  // the button itself, as the user clicks it
  EXPECT_EQ(events, (QStringList{QStringLiteral("clicked 2"), QStringLiteral("completed 2 0 mode 526")}));

  // A disabled button cannot be pressed: no notification, no action.
  events.clear();
  ASSERT_FALSE(mc.button(B::Record)->isEnabled());
  mc.press(B::Record);
  // Play is disabled as well here, because the play started above is still running.
  mc.press(B::Play);
  EXPECT_TRUE(events.isEmpty());
  EXPECT_EQ(mc.Mode(), mode::kPlaying);

  mc.press(B::Stop);
  EXPECT_EQ(events.last(), QStringLiteral("completed 6 0 mode 525"));
}

TEST_F(MediaControlButtonsTest, RecordButtonUsesTheToItsNotificationSets) {
  open(writeWav(QStringLiteral("new.wav"), 0));
  mc.setRecordEnabled(true);
  toOnRecord = 300;
  QSignalSpy done(&mc, &MediaControl::done);
  mc.press(B::Record);
  EXPECT_EQ(events.last(), QStringLiteral("completed 7 0 mode 527"));
  ASSERT_TRUE(runUntilDone(done));
  // The file began empty and To was set only inside the clicked handler, so a length of 300 shows
  // that the control reads To after that notification.
  EXPECT_EQ(mc.Length(), 300);
  EXPECT_EQ(mc.Mode(), mode::kStopped);
}

TEST_F(MediaControlButtonsTest, PlayAtTheEndStartsAgainFromTheBeginning) {
  open(writeWav(QStringLiteral("a.wav"), 1000));
  QSignalSpy done(&mc, &MediaControl::done);
  mc.press(B::Play);
  ASSERT_TRUE(runUntilDone(done));
  ASSERT_EQ(mc.Position(), 1000);
  mc.press(B::Play);
  EXPECT_EQ(mc.Mode(), mode::kPlaying);
  EXPECT_LT(mc.Position(), 100);
}

TEST_F(MediaControlButtonsTest, NavigationMovesThePositionAndKeepsAPlayGoing) {
  open(writeWav(QStringLiteral("a.wav"), 3000));
  // Back and Step move by 1000 ms and stop at the ends: 500 back would be -500 and gives 0, while
  // 2500 forward would be 3500 and gives 3000.
  const struct {
    qint64 start;
    B button;
    qint64 expected;
  } cases[] = {
      {1500, B::Prev, 0},    {1500, B::Next, 3000}, {2500, B::Back, 1500},
      {500, B::Back, 0},     {500, B::Step, 1500},  {2500, B::Step, 3000},
  };
  for (const auto& c : cases) {
    mc.setTo(c.start);
    mc.setCommand(QStringLiteral("seek"));
    mc.press(c.button);
    EXPECT_EQ(mc.Position(), c.expected) << "from " << c.start << " button " << static_cast<int>(c.button);
    EXPECT_EQ(mc.Mode(), mode::kStopped);
  }

  mc.setFrom(500);
  mc.setCommand(QStringLiteral("PLAY"));
  mc.press(B::Step);
  EXPECT_EQ(mc.Mode(), mode::kPlaying);
  // The clock has not been advanced since PLAY, so the position is exactly 500 + 1000.
  EXPECT_EQ(mc.Position(), 1500);
  mc.press(B::Prev);
  EXPECT_EQ(mc.Mode(), mode::kPlaying);
  EXPECT_EQ(mc.Position(), 0);
}

}  // namespace
