// SendMciString: the code of each command, and the one box a failure shows unless quiet.
#include "MediaControlFixture.h"
#include "engine/CommandChannel.h"
#include "media/SendMciString.h"
#include "support/TestSupport.h"

namespace {

// Checks SendMciString against a real command channel, with scripted dialogs in place of message
// boxes. A command string goes in, an error code comes back, and dialogs.shown() tells whether the
// user would have seen anything. The channel takes audio from the base fixture, which is
// constructed before it and outlives it. The window test uses the overload that finds the channel
// through the window.
class SendMciStringTest : public MediaControlTest {
 protected:
  void SetUp() override {
    MediaControlTest::SetUp();
    FailOnUnexpectedBoxes(dialogs);
  }
  ScriptedDialogs dialogs;
  CommandChannel channel{audio};
};

TEST_F(SendMciStringTest, SuccessReturnsZeroAndShowsNothing) {
  const QString file = writeWav(QStringLiteral("a.wav"), 200);
  EXPECT_EQ(SendMciString(dialogs, channel, QStringLiteral("open \"") + file + QStringLiteral("\" type waveaudio alias sound"), 0), 0);
  EXPECT_EQ(SendMciString(dialogs, channel, QStringLiteral("close sound"), 0), 0);
  EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(SendMciStringTest, AFailureShowsItsTextOnceUnlessQuiet) {
  // Four ways to fail: an alias that was never opened, a "to" with no position after it, a file
  // that does not exist, and a stray quote inside the file name.
  const QString commands[] = {QStringLiteral("close sound"), QStringLiteral("delete sound from 0 to"),
                              QStringLiteral("open \"") + path(QStringLiteral("gone.wav")) + QStringLiteral("\" alias sound"),
                              QStringLiteral("open \"a\"b\" alias sound")};
  for (const QString& command : commands) {
    // The quiet call runs first with no answer queued; its code then serves as the expected value
    // for the call that shows a box.
    const int quietCode = SendMciString(dialogs, channel, command, -1);
    EXPECT_GT(quietCode, 0) << command.toStdString();
    EXPECT_TRUE(dialogs.shown().isEmpty()) << command.toStdString();

    dialogs.answer(MsgResult::Ok);
    EXPECT_EQ(SendMciString(dialogs, channel, command, 0), quietCode);
    ASSERT_EQ(dialogs.shown().size(), 1) << command.toStdString();
    const MessageBoxSpec& box = dialogs.shown().first().box;
    EXPECT_EQ(box.title, QStringLiteral("MCIのエラー"));
    EXPECT_EQ(box.text, DeviceErrorText(quietCode));
    EXPECT_FALSE(box.text.isEmpty());
    EXPECT_EQ(box.icon, MsgIcon::Information);
    EXPECT_EQ(box.buttons, MsgButtons::Ok);
    // Without this the next command's quiet check would still see this box.
    dialogs.clear();
  }
}

// The main window's channel lives as long as the window: an alias opened by one call is there
// for the next.
TEST(SendMciStringWindowTest, TheWindowsChannelKeepsItsAliasesBetweenCalls) {
  TestWindow t;
  const QString file = t.path(QStringLiteral("a.wav"));
  ASSERT_TRUE(wavtest::WriteFile(file, wavtest::Wav(wavtest::Fmt(1, 1, 8000, 16), wavtest::Pattern(1600))));
  EXPECT_EQ(SendMciString(t.w(), QStringLiteral("open \"") + file + QStringLiteral("\" type waveaudio alias sound"), 0), 0);
  // Comparing addresses proves that both calls reach one channel object, not equal copies.
  EXPECT_EQ(&MainMciChannel(t.w()), &MainMciChannel(t.w()));
  EXPECT_TRUE(MainMciChannel(t.w()).isOpen(QStringLiteral("sound")));
  EXPECT_EQ(SendMciString(t.w(), QStringLiteral("close sound"), 0), 0);
  EXPECT_TRUE(t.dialogs.shown().isEmpty());
}

}  // namespace
