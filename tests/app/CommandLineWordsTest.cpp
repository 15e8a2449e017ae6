// SPDX-License-Identifier: GPL-3.0-or-later
// How the command-line words become flags, the file and the recording format.
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "context/ProgramState.h"
#include "support/TestSupport.h"

namespace {

// Feeds word lists to ReadArguments and compares the ProgramState it fills, and the message it
// returns, with table rows. Further tests cover the parts around it: GetSecond for durations,
// FindInfoRequest and InfoText for help and version words, and readCommandLine, which takes a
// window's words and shows a refusal in a box. The table tests begin each row with a new
// ProgramState, so a zero or empty expectation means that the words left that value at its default
// or that a refusal cleared it. The start-time rows pass a fixed now, which keeps their expected
// dates independent of the day of the run.
const QString kBoth = QStringLiteral("コマンドラインで｢/PLAY｣と「/REC」が両方指定されています。");
// This refusal is found only after the words are read: the CloseAlone row still expects x.wav as
// the file. With kBoth, reading ends at the second request and the file stays empty.
const QString kCloseAlone =
    QStringLiteral("コマンドラインで｢/PLAY｣も「/REC」も指定されていないのに｢/CLOSE｣が指定されています。");

// Rows fill these fields by position, so a field added or moved in the middle shifts the values of
// every row.
struct WordsCase {
  const char* name;
  QStringList words;
  int16_t play, rec, close;
  QString file;
  // recTimer is in milliseconds, although the words give seconds or h/m/s: 1h30m is 5400 s, so
  // 5400000.
  int32_t frequency, recTimer;
  int16_t bits, channels;
  QString message;  // empty: accepted
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WordsCase. Without it a failing row is printed as raw bytes instead of its name.
void PrintTo(const WordsCase& c, std::ostream* os) { *os << c.name; }

class CommandLineWords : public ::testing::TestWithParam<WordsCase> {};

TEST_P(CommandLineWords, SetsStateAsTheKeywordTableSays) {
  const WordsCase& c = GetParam();
  ProgramState s;
  // The state is compared after a refusal too: in the refused rows play, rec and close are all
  // expected back at 0, even where /REC had already been read.
  EXPECT_EQ(ReadArguments(c.words, s), c.message);
  // The table writes each request as yes/no: -1 / 0.
  EXPECT_EQ(s.commandLineRun == CommandLineRun::Play ? -1 : 0, c.play);
  EXPECT_EQ(s.commandLineRun == CommandLineRun::Record ? -1 : 0, c.rec);
  EXPECT_EQ(s.closeWhenDone ? -1 : 0, c.close);
  EXPECT_EQ(s.commandLineFile, c.file);
  EXPECT_EQ(s.Frequency, c.frequency);
  // The limit comes from the conversion to 32-bit milliseconds: 2147483 s gives 2147483000, which
  // is still below 2147483647, while 2147484 s gives 2147484000 and is refused.
  EXPECT_EQ(s.RecTimer, c.recTimer);
  EXPECT_EQ(s.BitsPerSample, c.bits);
  EXPECT_EQ(s.Channels, c.channels);
}

// The keyword is expected as it was typed, so a row that uses -b passes "-b" and not "/B". Giving
// both values to one arg() call fills the places in a single pass, so a % in the first value could
// not be taken for a place.
QString OutOfRange(const char* keyword, const char* value) {
  return QStringLiteral("コマンドラインの「%1」の値が範囲外です。\n値= %2").arg(QString::fromUtf8(keyword), QString::fromUtf8(value));
}

// Words are read from left to right, and a value keyword consumes the next word whatever it is: in
// /F /CLOSE x.wav the close request is lost, the frequency stays 0 and x.wav is still the file.
// Halves go to the even neighbour, 22050.5 to 22050 and 7.5 to 8. The row names become test names,
// so they must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineWords,
    ::testing::Values(
        WordsCase{"NoWords", {}, 0, 0, 0, "", 0, 0, 0, 0, ""},
        WordsCase{"PlayAbsolutePathWithBlank", {"/PLAY", "/home/u/my music/a b.wav", "/CLOSE"},
                  -1, 0, -1, "/home/u/my music/a b.wav", 0, 0, 0, 0, ""},
        WordsCase{"RecordWithFormatAndTime",
                  {"/REC", "/T", "1h30m", "/F", "22050", "/B", "8", "/CH", "1", "new.wav", "/CLOSE"},
                  0, -1, -1, "new.wav", 22050, 5400000, 8, 1, ""},
        WordsCase{"LongFormsDashesAndLowerCase",
                  {"-recoad", "--time", "45s", "frequency", "8000", "-bits", "16", "/channel", "2", "-close", "x.wav"},
                  0, -1, -1, "x.wav", 8000, 45000, 16, 2, ""},
        WordsCase{"TimeBeforeRecIsIgnored", {"/T", "30", "/REC", "x.wav"}, 0, -1, 0, "x.wav", 0, 0, 0, 0, ""},
        WordsCase{"MixedCaseExtensionIsNoFile", {"/REC", "x.Wav"}, 0, -1, 0, "", 0, 0, 0, 0, ""},
        WordsCase{"CIsCloseNeverChannel", {"/REC", "/C", "1", "x.wav"}, 0, -1, -1, "x.wav", 0, 0, 0, 0, ""},
        WordsCase{"FileWordKeepsLeadingDash", {"/PLAY", "-take.WAV"}, -1, 0, 0, "-take.WAV", 0, 0, 0, 0, ""},
        WordsCase{"LastFileWordWins", {"/PLAY", "a.wav", "b.wav"}, -1, 0, 0, "b.wav", 0, 0, 0, 0, ""},
        WordsCase{"ValueKeywordTakesAnyNextWord", {"/REC", "/F", "/CLOSE", "x.wav"}, 0, -1, 0, "x.wav", 0, 0, 0, 0, ""},
        WordsCase{"ValueKeywordAsLastWordIsIgnored", {"/REC", "x.wav", "/T"}, 0, -1, 0, "x.wav", 0, 0, 0, 0, ""},
        WordsCase{"RoundsHalvesToEven", {"/REC", "/F", "22050.5", "/B", "7.5"}, 0, -1, 0, "", 22050, 0, 8, 0, ""},
        WordsCase{"LongestTimeTheTimerHolds", {"/REC", "/T", "2147483"}, 0, -1, 0, "", 0, 2147483000, 0, 0, ""},
        WordsCase{"PlayAndRecStopReading", {"/PLAY", "/REC", "x.wav"}, 0, 0, 0, "", 0, 0, 0, 0, kBoth},
        WordsCase{"CloseAlone", {"/CLOSE", "x.wav"}, 0, 0, 0, "x.wav", 0, 0, 0, 0, kCloseAlone},
        WordsCase{"FrequencyBeyond32Bits", {"/REC", "/F", "3000000000", "x.wav", "/C"}, 0, 0, 0, "", 0, 0, 0, 0,
                  OutOfRange("/F", "3000000000")},
        WordsCase{"BitsBeyond16Bits", {"/REC", "-b", "40000"}, 0, 0, 0, "", 0, 0, 0, 0, OutOfRange("-b", "40000")},
        WordsCase{"NegativeChannels", {"/REC", "/CH", "-1"}, 0, 0, 0, "", 0, 0, 0, 0, OutOfRange("/CH", "-1")},
        WordsCase{"TimeBeyondTheTimer", {"/REC", "/T", "2147484"}, 0, 0, 0, "", 0, 0, 0, 0, OutOfRange("/T", "2147484")},
        WordsCase{"TimeBeyond32BitSeconds", {"/REC", "/T", "9e15h"}, 0, 0, 0, "", 0, 0, 0, 0, OutOfRange("/T", "9e15h")}),
    [](const auto& info) { return std::string(info.param.name); });

// The sizes and rates of the modern formats: /B 24 and 32 are PCM, /B 32F (or FLOAT) float.
TEST(CommandLineWords, BitsSayTheSampleCodingAndEveryRateIsRead) {
  struct Case {
    QStringList words;
    int32_t frequency;
    // formatTag uses the WAVE format codes, 1 for PCM and 3 for IEEE float.
    int16_t bits, formatTag;
  };
  // The size alone does not tell the coding: 32 and 32F both give 32 bits, but tags 1 and 3. A
  // bare float implies 32 bits, and the row without /B must leave both values at 0.
  for (const Case& c : {Case{{"/REC", "/F", "96000", "/B", "24", "x.wav"}, 96000, 24, 1},
                        Case{{"/REC", "/F", "48000", "/B", "32F", "x.wav"}, 48000, 32, 3},
                        Case{{"/REC", "/F", "88200", "/B", "32f", "x.wav"}, 88200, 32, 3},
                        Case{{"/REC", "/B", "float", "x.wav"}, 0, 32, 3},
                        Case{{"/REC", "/B", "32FLOAT", "x.wav"}, 0, 32, 3},
                        Case{{"/REC", "/B", "32", "x.wav"}, 0, 32, 1},
                        Case{{"/REC", "/F", "44100", "x.wav"}, 44100, 0, 0}}) {
    SCOPED_TRACE(c.words.join(' ').toStdString());
    ProgramState s;
    EXPECT_EQ(ReadArguments(c.words, s), QString());
    EXPECT_EQ(s.commandLineFile, "x.wav");
    EXPECT_EQ(s.Frequency, c.frequency);
    EXPECT_EQ(s.BitsPerSample, c.bits);
    EXPECT_EQ(s.FormatTag, c.formatTag);  // 0: left to the stored setting
  }
}

struct TimeCase {
  const char* word;
  // No value means a time too long for 32-bit seconds, which differs from the 0 given for text
  // that holds no number.
  std::optional<int32_t> seconds;
};

TEST(GetSecond, ReadsHoursMinutesAndSeconds) {
  // A fraction is rounded before it is multiplied, so 1.5h counts as 2 hours and gives 7200, not
  // 5400. 596524h is the first whole hour that overflows: times 3600 it is 2147486400, above
  // 2147483647. A negative number is passed through as it is, so a caller has to expect one.
  const TimeCase cases[] = {
      {"90", 90},      {"45s", 45},        {"2m", 120},         {"2m30", 150},    {"1h", 3600},
      {"1h30m", 5400}, {"1H30M15S", 5415}, {"1h5s", 3605},      {"1.5h", 7200},   {"abc", 0},
      {"", 0},         {"-5", -5},         {"596524h", std::nullopt}, {"1e300h", std::nullopt},
  };
  for (const TimeCase& c : cases) EXPECT_EQ(GetSecond(QString::fromUtf8(c.word)), c.seconds) << c.word;
}

TEST(InfoRequest, HelpAndVersionWordsAnywhere) {
  EXPECT_EQ(FindInfoRequest({}), InfoRequest::None);
  // The long word needs two dashes; -help with one is no request, though -h and -? are.
  EXPECT_EQ(FindInfoRequest({"/PLAY", "x.wav", "-help"}), InfoRequest::None);
  for (const char* w : {"--help", "-h", "/?", "-?"}) EXPECT_EQ(FindInfoRequest({"/PLAY", w}), InfoRequest::Help) << w;
  EXPECT_EQ(FindInfoRequest({"--version"}), InfoRequest::Version);
  EXPECT_EQ(InfoText(InfoRequest::Version), QStringLiteral("Vosket 1.56.63\n"));
  // The help has to list this spelling because the reader accepts it: the row
  // LongFormsDashesAndLowerCase records with -recoad.
  EXPECT_TRUE(InfoText(InfoRequest::Help).contains(QStringLiteral("/RECOAD")));
  EXPECT_TRUE(InfoText(InfoRequest::Help).contains(QStringLiteral("/IN 名前")));
  EXPECT_TRUE(InfoText(InfoRequest::Help).contains(QStringLiteral("/OUT 名前")));
}

TEST(ReadCommandLine, ShowsARefusalAsAnInformationBox) {
  TestWindow t({"/PLAY", "/REC", "x.wav"});
  // Set before the call, because readCommandLine shows its box before it returns.
  t.dialogs.answer(MsgResult::Ok);
  readCommandLine(t.w().context());
  // An ASSERT, since the next line indexes the list and must not run when it is empty.
  ASSERT_EQ(t.dialogs.shown().size(), 1);
  const MessageBoxSpec& box = t.dialogs.shown()[0].box;
  EXPECT_EQ(box.text, kBoth);
  EXPECT_EQ(box.icon, MsgIcon::Information);
  EXPECT_EQ(box.buttons, MsgButtons::Ok);
  EXPECT_EQ(box.title, QStringLiteral("VOSKET"));
}

TEST(ReadCommandLine, AcceptedWordsShowNothing) {
  TestWindow t({"/PLAY", "x.wav", "/CLOSE"});
  readCommandLine(t.w().context());
  EXPECT_TRUE(t.dialogs.shown().isEmpty());
  EXPECT_EQ(t.state.commandLineRun, CommandLineRun::Play);
}

}  // namespace

// /START's forms, read at a fixed now: a time of day is the next one, a date and time is as
// written (one word, two words, or with "T"); anything else is refused and clears the request.
struct StartCase {
  const char* name;
  QStringList words;
  // Invalid QDateTime values compare equal, so a default-made one can stand for "no start" in the
  // comparison.
  QDateTime start;  // invalid: none
  QString file;
  bool accepted;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class CommandLineStartTime : public ::testing::TestWithParam<StartCase> {};

// The 15 seconds matter: 20:30 has just passed, and 20:30:15 is exactly now, so the rows can test
// both sides of the limit.
const QDateTime kStartNow(QDate(2027, 3, 10), QTime(20, 30, 15));

TEST_P(CommandLineStartTime, ReadsTheStartAgainstNow) {
  const StartCase& c = GetParam();
  ProgramState s;
  const QString message = ReadArguments(c.words, s, kStartNow);
  EXPECT_EQ(message.isEmpty(), c.accepted) << message.toStdString();
  EXPECT_EQ(s.commandLineStart, c.start);
  EXPECT_EQ(s.commandLineFile, c.file);
  // The run is cleared as well as the time, although /REC came first and had been read. Otherwise
  // a mistyped time would leave a recording request without its start.
  EXPECT_EQ(s.commandLineRun, c.accepted ? CommandLineRun::Record : CommandLineRun::None);
  if (!c.accepted) {
    // Only the beginning is compared, so the rest of the message may change without failing this
    // test.
    EXPECT_TRUE(message.startsWith(QStringLiteral("コマンドラインの「/START」の日時が正しくありません。")));
  }
}

// A time of day must be later than now to mean today: 21:00 stays on 10 March, while 20:30 and
// 20:30:15 move to 11 March. A word that is only a date takes the following word as its time, so
// 2027-04-01 06:00 uses up two words and t.wav is still read as the file. Reading ends at a bad
// time, which is why those rows expect no file.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineStartTime,
    ::testing::Values(
        StartCase{"TimeOfDayLaterToday", {"/REC", "/START", "21:00", "/T", "1h30m", "t.wav", "/CLOSE"},
                  QDateTime(QDate(2027, 3, 10), QTime(21, 0)), "t.wav", true},
        StartCase{"TimeOfDayPassedMeansTomorrow", {"/REC", "/START", "20:30", "t.wav"},
                  QDateTime(QDate(2027, 3, 11), QTime(20, 30)), "t.wav", true},
        StartCase{"NowItselfMeansTomorrow", {"/REC", "-start", "20:30:15", "t.wav"},
                  QDateTime(QDate(2027, 3, 11), QTime(20, 30, 15)), "t.wav", true},
        StartCase{"SecondsAndOneDigitHour", {"/REC", "/START", "7:05:09"}, QDateTime(QDate(2027, 3, 11), QTime(7, 5, 9)), "", true},
        StartCase{"DateAndTimeAsTwoWords", {"/REC", "/START", "2027-04-01", "06:00", "t.wav"},
                  QDateTime(QDate(2027, 4, 1), QTime(6, 0)), "t.wav", true},
        StartCase{"DateAndTimeAsOneWord", {"/REC", "/START", "2027-04-01 06:00:30", "t.wav"},
                  QDateTime(QDate(2027, 4, 1), QTime(6, 0, 30)), "t.wav", true},
        StartCase{"IsoForm", {"/REC", "/START", "2027-04-01T06:00", "t.wav"}, QDateTime(QDate(2027, 4, 1), QTime(6, 0)), "t.wav", true},
        StartCase{"BeforeRecIsIgnored", {"/START", "21:00", "/REC", "t.wav"}, QDateTime(), "t.wav", true},
        StartCase{"HourPastTheDay", {"/REC", "/START", "24:00", "t.wav"}, QDateTime(), "", false},
        StartCase{"NoTime", {"/REC", "/START", "tonight", "t.wav"}, QDateTime(), "", false},
        StartCase{"FileNameForTheTime", {"/REC", "/START", "t.wav"}, QDateTime(), "", false},
        StartCase{"DateThatIsNone", {"/REC", "/START", "2027-02-30", "06:00"}, QDateTime(), "", false},
        StartCase{"DateWithoutTime", {"/REC", "/START", "2027-04-01T"}, QDateTime(), "", false}),
    [](const auto& info) { return std::string(info.param.name); });
