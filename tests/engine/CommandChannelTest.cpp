// The command-string channel on real files and the virtual sound card: the cut in place that the
// program runs, playing and seeking, aliases, error codes, and names that are refused.
#include <QTimer>

#include "engine/VirtualDeviceFixture.h"
#include "engine/CommandChannel.h"

namespace {

// Sends whole command strings to a channel on the virtual card and checks the return code, the
// reply text and the bytes left on disk. The helpers build the open command and fetch status
// replies, so a test reads as the sequence of commands a caller would send. A device must be
// opened under an alias before other commands can name it, and it stays open until closed.
// Googletest makes a new fixture object for each test, so no alias carries over from one to the
// next.
class MciChannelTest : public VirtualDeviceTest {
 protected:
  // Uses EXPECT because ASSERT cannot be used in a function that returns a value; after a failed
  // send the test goes on with whatever the reply holds.
  QString reply(const QString& command) {
    QString r;
    EXPECT_EQ(channel.send(command, &r), 0) << command.toStdString();
    return r;
  }
  // Adds the quotes and escapes nothing, so a quote inside the name reaches the parser as it is.
  // The refusal test below depends on that.
  static QString Quoted(const QString& file) { return QLatin1Char('"') + file + QLatin1Char('"'); }
  QString openCommand(const QString& file, const QString& alias = QStringLiteral("sound")) {
    return QStringLiteral("open ") + Quoted(file) + QStringLiteral(" type waveaudio alias ") + alias;
  }

  CommandChannel channel{audio};
};

TEST_F(MciChannelTest, CutsBothEndsOfAFileInPlace) {
  const QString file = writeWav(QStringLiteral("my take 1.wav"), 900);
  const QByteArray original = wavtest::ReadFile(file);
  ASSERT_EQ(channel.send(openCommand(file)), 0);
  EXPECT_EQ(reply(QStringLiteral("status sound length")), QStringLiteral("900"));
  // The tail goes first because each delete renumbers what follows it: with 0 to 200 cut first,
  // the sound at 700 would have moved to 500. This way both ranges can be given in the times of
  // the opened file, and 900 - 200 - 200 leaves 500 ms.
  EXPECT_EQ(channel.send(QStringLiteral("delete sound from 700 to 900")), 0);
  EXPECT_EQ(channel.send(QStringLiteral("delete sound from 0 to 200")), 0);
  EXPECT_EQ(reply(QStringLiteral("status sound length")), QStringLiteral("500"));
  QSignalSpy progress(&channel, &CommandChannel::progress);
  EXPECT_EQ(channel.send(QStringLiteral("save sound ")), 0);
  ASSERT_FALSE(progress.isEmpty());  // the window shows how far a long save has got
  EXPECT_EQ(progress.last().at(0).toInt(), 100);
  EXPECT_EQ(channel.send(QStringLiteral("close sound")), 0);
  EXPECT_FALSE(channel.isOpen(QStringLiteral("sound")));

  const QByteArray saved = wavtest::ReadFile(file);
  EXPECT_EQ(saved.size(), 44 + 500 * kBytesPerMs);
  // The data follows a 44-byte header, and what remains must be the original's 200 to 700 ms, byte
  // for byte.
  EXPECT_EQ(saved.mid(44), original.mid(44 + 200 * kBytesPerMs, 500 * kBytesPerMs));
}

TEST_F(MciChannelTest, SaveToANamedFileKeepsTheOpenedOne) {
  const QString file = writeWav(QStringLiteral("a.wav"), 400);
  const QByteArray original = wavtest::ReadFile(file);
  const QString copy = path(QStringLiteral("short copy.wav"));
  ASSERT_EQ(channel.send(openCommand(file)), 0);
  ASSERT_EQ(channel.send(QStringLiteral("delete sound from 100")), 0);  // to the end
  ASSERT_EQ(channel.send(QStringLiteral("save sound ") + Quoted(copy)), 0);
  // Closing comes before the comparison, so a write to the opened file during the close would show
  // up as well.
  EXPECT_EQ(channel.send(QStringLiteral("close all")), 0);
  EXPECT_EQ(wavtest::ReadFile(file), original);
  EXPECT_EQ(wavtest::ReadFile(copy).size(), 44 + 100 * kBytesPerMs);
}

TEST_F(MciChannelTest, PlaysStopsSeeksAndReportsItsState) {
  const QString file = writeWav(QStringLiteral("a.wav"), 1000);
  ASSERT_EQ(channel.send(openCommand(file, QStringLiteral("Snd"))), 0);
  EXPECT_EQ(reply(QStringLiteral("status snd mode")), QStringLiteral("stopped"));  // aliases ignore case
  EXPECT_EQ(channel.send(QStringLiteral("play snd")), 0);
  EXPECT_EQ(reply(QStringLiteral("status SND mode")), QStringLiteral("playing"));
  EXPECT_EQ(channel.send(QStringLiteral("stop snd")), 0);
  EXPECT_EQ(reply(QStringLiteral("status snd mode")), QStringLiteral("stopped"));

  EXPECT_EQ(channel.send(QStringLiteral("seek snd to 300")), 0);
  EXPECT_EQ(reply(QStringLiteral("status snd position")), QStringLiteral("300"));
  EXPECT_EQ(channel.send(QStringLiteral("seek snd to end")), 0);
  EXPECT_EQ(reply(QStringLiteral("status snd position")), QStringLiteral("1000"));
  EXPECT_EQ(channel.send(QStringLiteral("seek snd to start")), 0);
  EXPECT_EQ(reply(QStringLiteral("status snd position")), QStringLiteral("0"));

  // "wait" returns once the play has ended.
  QTimer clock;
  // The wait command returns only when the play has ended, and the virtual card moves only when
  // advanced. The timer therefore has to fire while send is still running; without it the call
  // would not come back. At 50 ms a tick, the 100 ms range needs about two ticks.
  QObject::connect(&clock, &QTimer::timeout, &clock, [this] { audio.advance(50); });
  clock.start(2);
  EXPECT_EQ(channel.send(QStringLiteral("play snd from 100 to 200 wait")), 0);
  EXPECT_EQ(reply(QStringLiteral("status snd mode")), QStringLiteral("stopped"));
  EXPECT_EQ(reply(QStringLiteral("status snd position")), QStringLiteral("200"));
}

TEST_F(MciChannelTest, AliasesAndFailuresGetTheirCodes) {
  const QString a = writeWav(QStringLiteral("a.wav"), 500);
  ASSERT_EQ(channel.send(openCommand(a)), 0);
  // The cases run in order on one channel: the failed open of "other" comes before the status
  // query that must not find it. The 501 cases lie one millisecond past the end of the 500 ms
  // file.
  const struct {
    QString command;
    int code;
  } cases[] = {
      {openCommand(a, QStringLiteral("SOUND")), mci::kDuplicateAlias},
      {openCommand(path(QStringLiteral("missing.wav")), QStringLiteral("other")), mci::kFileNotFound},
      {QStringLiteral("status other length"), mci::kInvalidDeviceName},
      {QStringLiteral("play nothing"), mci::kInvalidDeviceName},
      {QStringLiteral("delete sound from 100 to 501"), mci::kOutOfRange},
      {QStringLiteral("delete sound from 300 to 200"), mci::kOutOfRange},
      {QStringLiteral("seek sound to 501"), mci::kOutOfRange},
      {QStringLiteral("delete sound from 100 to"), mci::kMissingParameter},
      {QStringLiteral("rewind sound"), mci::kUnrecognizedCommand},
  };
  for (const auto& c : cases) EXPECT_EQ(channel.send(c.command), c.code) << c.command.toStdString();
  EXPECT_FALSE(channel.isOpen(QStringLiteral("other")));
  EXPECT_EQ(reply(QStringLiteral("status sound length")), QStringLiteral("500"));  // the failures changed nothing

  EXPECT_EQ(channel.send(QStringLiteral("close sound")), 0);
  // Closing an alias twice is an error, but "close all" succeeds with nothing open.
  EXPECT_EQ(channel.send(QStringLiteral("close sound")), mci::kInvalidDeviceName);
  EXPECT_EQ(channel.send(QStringLiteral("close all")), 0);
}

// A name built into a command is taken whole or refused; a refused one opens, saves or creates
// nothing, even when a file of that name exists.
TEST_F(MciChannelTest, NamesThatCouldChangeTheCommandAreRefused) {
  const QString quotedName = writeWav(QStringLiteral("he said \"hi\".wav"), 100);
  const QString victim = writeWav(QStringLiteral("victim.wav"), 300);
  const QByteArray victimBytes = wavtest::ReadFile(victim);
  EXPECT_NE(channel.send(openCommand(quotedName)), 0);
  // Inside the quotes this name ends the file early and brings its own alias, "other", ahead of
  // the usual "sound". Neither alias may be open afterwards.
  EXPECT_NE(channel.send(openCommand(victim + QStringLiteral("\" alias other type waveaudio \""))), 0);
  EXPECT_FALSE(channel.isOpen(QStringLiteral("sound")));
  EXPECT_FALSE(channel.isOpen(QStringLiteral("other")));

  const QString a = writeWav(QStringLiteral("a.wav"), 500);
  ASSERT_EQ(channel.send(openCommand(a)), 0);
  const QStringList before = QDir(dir.path()).entryList(QDir::Files);
  // The first target would become two quoted names, the second a save followed by a "close all" on
  // a new line. The directory listing, the victim's bytes and the still open alias show that
  // neither took effect, even in part.
  for (const QString& target : {victim + QStringLiteral("\" \"") + path(QStringLiteral("b.wav")),
                                path(QStringLiteral("x.wav\nclose all"))}) {
    EXPECT_NE(channel.send(QStringLiteral("save sound ") + Quoted(target)), 0) << target.toStdString();
  }
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), before);
  EXPECT_EQ(wavtest::ReadFile(victim), victimBytes);
  EXPECT_TRUE(channel.isOpen(QStringLiteral("sound")));
}

}  // namespace
