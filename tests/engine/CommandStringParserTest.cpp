// The command-string grammar: what it accepts, the code of each refusal, and that no file name can
// add an argument or another command.
#include <gtest/gtest.h>

#include "engine/CommandStringParser.h"
#include "engine/DeviceError.h"

namespace {

using V = DeviceCommand::Verb;

// Parses text that must be accepted. Each call fills a new DeviceCommand, so no field set by an
// earlier command can satisfy a later check. A refusal is reported here but does not stop the
// test, and the checks that follow then see whatever the parser had stored.
DeviceCommand Parsed(const QString& text) {
  DeviceCommand cmd;
  EXPECT_EQ(ParseCommandString(text, cmd), 0) << text.toStdString();
  return cmd;
}

TEST(MciChannelParserTest, OpenTakesQuotedOrPlainFileTypeAliasAndFlagsInAnyCase) {
  DeviceCommand c = Parsed(QStringLiteral("open \"/tmp/a b/録音 ｳｴｰﾌﾞ.wav\" type waveaudio alias sound"));
  EXPECT_EQ(c.verb, V::Open);
  EXPECT_EQ(c.file, QStringLiteral("/tmp/a b/録音 ｳｴｰﾌﾞ.wav"));
  EXPECT_EQ(c.device, QStringLiteral("sound"));

  // Keywords match in any case and the options come in any order, here alias before type, but the
  // alias text itself keeps its case. Matching aliases without regard to case is left to the
  // channel.
  c = Parsed(QStringLiteral("\t OPEN x.wav ALIAS Snd Type WaveAudio shareable wait notify  "));
  EXPECT_EQ(c.file, QStringLiteral("x.wav"));
  EXPECT_EQ(c.device, QStringLiteral("Snd"));
  EXPECT_TRUE(c.shareable && c.wait && c.notify);
}

TEST(MciChannelParserTest, RangesPositionsTargetsAndItems) {
  DeviceCommand c = Parsed(QStringLiteral("delete sound from 200 to 700"));
  EXPECT_EQ(c.verb, V::Delete);
  EXPECT_EQ(c.device, QStringLiteral("sound"));
  EXPECT_EQ(c.from, 200);
  EXPECT_EQ(c.to, 700);

  // Fractions of a millisecond round to the nearest, a half to the even neighbour.
  c = Parsed(QStringLiteral("delete sound from 12.5 to 13.5"));
  // Two halves are needed to tell the rounding rules apart: 12.5 goes down to 12 and 13.5 up to
  // 14, where rounding halves up would give 13 and 14, and truncation 12 and 13.
  EXPECT_EQ(c.from, 12);
  EXPECT_EQ(c.to, 14);
  c = Parsed(QStringLiteral("delete sound to 4294967295"));
  // An end that is left out stays without a value, which keeps it distinct from a given 0. The
  // number here is the largest 32-bit unsigned value, and the refusal table below has the next one
  // up.
  EXPECT_FALSE(c.from.has_value());
  EXPECT_EQ(c.to, 4294967295LL);

  c = Parsed(QStringLiteral("play sound from 1000 notify"));
  EXPECT_EQ(c.verb, V::Play);
  EXPECT_EQ(c.from, 1000);
  EXPECT_FALSE(c.to.has_value());

  // An empty file means that no target was named; the channel then saves over the file it opened.
  EXPECT_TRUE(Parsed(QStringLiteral("save sound ")).file.isEmpty());  // the trailing blank is fine
  EXPECT_EQ(Parsed(QStringLiteral("save sound \"/tmp/out put.wav\"")).file, QStringLiteral("/tmp/out put.wav"));
  // A file named like keywords stays a file.
  c = Parsed(QStringLiteral("save sound \"to 5\""));
  EXPECT_EQ(c.file, QStringLiteral("to 5"));
  EXPECT_FALSE(c.to.has_value());

  EXPECT_EQ(Parsed(QStringLiteral("seek sound to start")).seekTarget, DeviceCommand::SeekTarget::Start);
  EXPECT_EQ(Parsed(QStringLiteral("seek sound to END")).seekTarget, DeviceCommand::SeekTarget::End);
  c = Parsed(QStringLiteral("seek sound to 1500"));
  // Only a numeric target fills the to field; start and end are told apart by seekTarget alone.
  EXPECT_EQ(c.seekTarget, DeviceCommand::SeekTarget::Position);
  EXPECT_EQ(c.to, 1500);

  EXPECT_EQ(Parsed(QStringLiteral("status sound length")).item, DeviceCommand::Item::Length);
  EXPECT_EQ(Parsed(QStringLiteral("status sound position")).item, DeviceCommand::Item::Position);
  EXPECT_EQ(Parsed(QStringLiteral("status sound mode wait")).item, DeviceCommand::Item::Mode);
  // The parser passes "all" through as an ordinary device name for close. The refusal table shows
  // that it cannot be an alias or the device of a play, so it cannot be confused with an open
  // device.
  EXPECT_EQ(Parsed(QStringLiteral("close all")).device, QStringLiteral("all"));
  EXPECT_EQ(Parsed(QStringLiteral("stop sound")).verb, V::Stop);
}

TEST(MciChannelParserTest, MalformedCommandsGetTheirCodes) {
  // Near misses get different codes. An alias keyword with no word after it lacks its string
  // argument, while an open with no alias keyword at all lacks a parameter. Times are plain digits
  // with an optional fraction, so a sign, an exponent, a lone point or quotes make a bad integer.
  const struct {
    const char* text;
    int code;
  } cases[] = {
      {"", mci::kMissingCommandString},
      {"   \t", mci::kMissingCommandString},
      {"frobnicate sound", mci::kUnrecognizedCommand},
      {"\"open\" x.wav alias s", mci::kUnrecognizedCommand},
      {"open", mci::kFilenameRequired},
      {"open \"\" alias s", mci::kFilenameRequired},
      {"close", mci::kMissingDeviceName},
      {"open \"a.wav alias s", mci::kNoClosingQuote},
      {"open \"a.wav\"x alias s", mci::kExtraCharacters},
      {"open a\"b.wav alias s", mci::kExtraCharacters},
      {"open \"a.wav\" \"b.wav\" alias s", mci::kExtraCharacters},
      {"open a.wav type cdaudio alias s", mci::kInvalidDeviceName},
      {"open a.wav type", mci::kMissingStringArgument},
      {"open a.wav type waveaudio", mci::kMissingParameter},
      {"open a.wav alias", mci::kMissingStringArgument},
      {"open a.wav alias \"s\"", mci::kMissingStringArgument},
      {"open a.wav alias all", mci::kCannotUseAll},
      {"open a.wav alias s alias t", mci::kDuplicateFlags},
      {"open a.wav type waveaudio type waveaudio alias s", mci::kDuplicateFlags},
      {"open a.wav alias s wait wait", mci::kDuplicateFlags},
      {"delete sound from x to 5", mci::kBadInteger},
      {"delete sound from -5", mci::kBadInteger},
      {"delete sound from 1e3", mci::kBadInteger},
      {"delete sound from .", mci::kBadInteger},
      {"delete sound from 1.2.3", mci::kBadInteger},
      {"delete sound from \"5\"", mci::kBadInteger},
      {"delete sound to 4294967296", mci::kBadInteger},
      {"delete sound to 123456789012345678901234567890", mci::kBadInteger},
      {"delete sound from", mci::kMissingParameter},
      {"delete sound from 1 from 2", mci::kDuplicateFlags},
      {"seek sound", mci::kMissingParameter},
      {"seek sound to", mci::kMissingParameter},
      {"seek sound to start to 5", mci::kDuplicateFlags},
      {"status sound", mci::kMissingParameter},
      {"status sound length mode", mci::kDuplicateFlags},
      {"status sound volume", mci::kUnrecognizedKeyword},
      {"play all", mci::kCannotUseAll},
      {"stop sound now", mci::kUnrecognizedKeyword},
      {"close sound \"x\"", mci::kExtraCharacters},
      {"save sound a.wav b.wav", mci::kUnrecognizedKeyword},
      {"save sound \"a.wav\" \"b.wav\"", mci::kExtraCharacters},
  };
  for (const auto& c : cases) {
    DeviceCommand cmd;
    EXPECT_EQ(ParseCommandString(QString::fromUtf8(c.text), cmd), c.code) << c.text;
  }
}

// The program builds commands around a file name; a name that could change the command is refused,
// any other is taken exactly as it is.
TEST(MciChannelParserTest, FileNamesCannotAddArgumentsOrCommands) {
  // Each name is put between quotes, as a caller would do. The first turns the open into one for
  // x.wav under the alias "evil", with the rest of the intended command trailing behind. The name
  // with a NUL passes its length of 7, since fromUtf16 would otherwise stop at the NUL and test
  // just "x".
  const QString hostile[] = {
      QStringLiteral("x.wav\" alias evil type waveaudio \""),
      QStringLiteral("x.wav\" type waveaudio alias sound wait \"y"),
      QStringLiteral("x.wav\" \"y.wav"),
      QStringLiteral("a\"b"),
      QStringLiteral("\""),
      QStringLiteral("x.wav\nclose all"),
      QStringLiteral("x.wav\r\ndelete sound"),
      QString::fromUtf16(u"x\u0000y.wav", 7),
      QString::fromUtf16(u"x\u0085y.wav"),  // a control character outside ASCII
      QString(QChar(0xD800)) + QStringLiteral(".wav"),  // half of a surrogate pair
  };
  for (const QString& name : hostile) {
    DeviceCommand cmd;
    // Any nonzero code will do, because the names break different rules. Only the return value
    // counts, so both commands can share one cmd.
    EXPECT_NE(ParseCommandString(QStringLiteral("open \"") + name + QStringLiteral("\" type waveaudio alias sound"), cmd), 0)
        << name.toStdString();
    // In a save the name comes last, so no later words are there to make a broken command fail;
    // the name itself has to be refused.
    EXPECT_NE(ParseCommandString(QStringLiteral("save sound \"") + name + QStringLiteral("\""), cmd), 0)
        << name.toStdString();
  }

  // Shell characters, keywords, backslashes, a complete surrogate pair and blanks at either end
  // have no meaning inside the quotes.
  const QString benign[] = {
      QStringLiteral("a b;c&d|e$(f)`g`'h'.wav"), QStringLiteral("-from 5 to 6 wait.wav"),
      QStringLiteral("\\\\server\\share\\x.wav"), QStringLiteral("🎵 録音.wav"), QStringLiteral(" lead and trail ")};
  for (const QString& name : benign) {
    const DeviceCommand open = Parsed(QStringLiteral("open \"") + name + QStringLiteral("\" type waveaudio alias sound"));
    EXPECT_EQ(open.file, name);
    EXPECT_EQ(open.device, QStringLiteral("sound"));
    // The second name contains "to 6 wait", so a parser that looked for keywords inside quotes
    // would set wait here and a to value in the save below.
    EXPECT_FALSE(open.wait);
    const DeviceCommand save = Parsed(QStringLiteral("save sound \"") + name + QStringLiteral("\""));
    EXPECT_EQ(save.file, name);
    EXPECT_FALSE(save.to.has_value());
  }
}

}  // namespace
