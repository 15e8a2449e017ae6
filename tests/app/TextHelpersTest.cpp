// SPDX-License-Identifier: GPL-3.0-or-later
// Number rules and the texts the windows show for free space and durations.
#include <gtest/gtest.h>

#include "context/Numbers.h"
#include "context/SystemHelpers.h"

// Pins down the rounding and formatting rules behind the times, sizes and durations shown to the
// user, mostly through tables of input and expected result. Rounding to the nearest sends halves
// to the even neighbour, whereas displays of tenths and megabytes cut instead. Free space and
// recordable time travel as fixed-point integers with four decimals, so the result of one helper
// can be handed straight to the next.
TEST(Numbers, RoundHalfEvenAndLeadingNumber) {
  EXPECT_EQ(RoundHalfEven(1234.5), 1234);
  EXPECT_EQ(RoundHalfEven(1235.5), 1236);
  EXPECT_EQ(RoundHalfEven(-2.5), -2);
  EXPECT_EQ(RoundHalfEven(0.5), 0);

  // With skipBlanks, blanks inside the number vanish too, so a tab, 1, a line break and 2 read as
  // 12. Reading stops at the first character that cannot continue the number: a comma is no
  // decimal point, and an e without digits is left out.
  const struct { const char* text; bool skipBlanks; double value; } cases[] = {
      {"1.5", false, 1.5},     {"12.3456", false, 12.3456}, {"abc", false, 0},
      {" 2 .5", true, 2.5},    {"-3", false, -3},           {"1e3", false, 1000},
      {"2.5xyz", false, 2.5},  {"-300", false, -300},       {"1234.5", false, 1234.5},
      {"", false, 0},          {".5", false, 0.5},          {"1e", false, 1},
      {"+7", false, 7},        {"\t1\n2", true, 12},        {"1,5", false, 1},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(LeadingNumber(QString::fromUtf8(c.text), c.skipBlanks), c.value) << c.text;
  }
}

// Frames are ms * rate / 1000 and milliseconds are frame * 1000 / rate. A rate of 0 gives 0
// instead of a division by zero.
TEST(Numbers, NearestFrameAndMillisecond) {
  const struct { int64_t ms; int rate; int64_t frame; } frames[] = {
      {2345, 8000, 18760}, {2345, 44100, 103414},  // 103414.5: the even frame
      {2347, 44100, 103503}, {3250, 96000, 312000}, {-3000, 8000, -24000},
      {1, 500, 0},         {3, 500, 2},             // 0.5 and 1.5 frames
      {5000, 0, 0},
  };
  for (const auto& c : frames) EXPECT_EQ(NearestFrame(c.ms, c.rate), c.frame) << c.ms << " at " << c.rate;
  // Both 103414 and 103415 lie within a hundredth or so of 2345 ms, so the time set above comes
  // back unchanged. Frame 28004 is 3500.5 ms and goes to the even 3500; 28012 is 3501.5 and goes
  // to 3502.
  const struct { int64_t frame; int rate; int64_t ms; } times[] = {
      {103414, 44100, 2345}, {103415, 44100, 2345}, {28004, 8000, 3500}, {28012, 8000, 3502},
      {-10000, 8000, -1250}, {7, 0, 0},
  };
  for (const auto& c : times) EXPECT_EQ(NearestMilliseconds(c.frame, c.rate), c.ms) << c.frame << " at " << c.rate;
  // The displays' time of a frame: what is below a tenth of a second is cut, never rounded up.
  const struct { int64_t frame; int rate; int64_t tenths; } shown[] = {
      {4409, 44100, 0}, {4410, 44100, 1}, {544414, 44100, 123}, {28799992, 8000, 35999},
      {28800000, 8000, 36000}, {9599, 96000, 0}, {7, 0, 0},
  };
  // Frame 28799992 at 8000 is just short of an hour and has to stay at 35999 tenths.
  for (const auto& c : shown) EXPECT_EQ(WholeTenths(c.frame, c.rate), c.tenths) << c.frame << " at " << c.rate;
  // Far beyond any file, nothing overflows.
  EXPECT_GT(NearestFrame(INT64_MAX, 384000), 0);
  // Multiplying such a count by 10 or 1000 leaves the 64-bit range, and a wrapped product could
  // flip the sign, so the sign is what is checked.
  EXPECT_GT(WholeTenths(INT64_MAX, 8000), 0);
  EXPECT_LT(NearestMilliseconds(INT64_MIN, 8000), 0);
  // The labels' seconds: always three decimals, from whole milliseconds.
  const struct { int64_t ms; const char* text; } labels[] = {
      {0, "0.000"}, {7, "0.007"}, {12345, "12.345"}, {754321, "754.321"}, {60000, "60.000"}, {-1500, "-1.500"},
      {INT64_MIN, "-9223372036854775.808"},
  };
  // The smallest 64-bit value has no positive counterpart, so its sign cannot be dealt with by
  // simply negating it.
  for (const auto& c : labels) EXPECT_EQ(SecondsToTheMillisecond(c.ms), QString::fromLatin1(c.text)) << c.ms;
  // LeadingNumber gives 0 for both of these texts; this variant tells no number from a real zero.
  EXPECT_FALSE(LeadingNumberIfAny(QStringLiteral("abc")).has_value());
  EXPECT_EQ(LeadingNumberIfAny(QStringLiteral("0")), 0.0);
}

TEST(Numbers, ShortestDecimalAndGroups) {
  EXPECT_EQ(ShortestDecimal(12.3), "12.3");
  EXPECT_EQ(ShortestDecimal(5), "5");
  EXPECT_EQ(ShortestDecimal(0.1), "0.1");
  EXPECT_EQ(ShortestDecimal(3599.9), "3599.9");
  EXPECT_EQ(ShortestDecimal(-2.5), "-2.5");
  EXPECT_EQ(ShortestDecimal(0), "0");
  EXPECT_EQ(GroupedDigits(0), "0");
  EXPECT_EQ(GroupedDigits(44), "44");
  EXPECT_EQ(GroupedDigits(1234567), "1,234,567");
  // Six digits fill two groups exactly, so no comma may appear in front.
  EXPECT_EQ(GroupedDigits(100000), "100,000");
}

TEST(SystemHelpers, FreeSpaceText) {
  const struct { int64_t bytes; const char* text; } cases[] = {
      {0, "0 MB"},          {1048575, "0.9 MB"},  {1048576, "1 MB"},      {1572864, "1.5 MB"},
      {2097152, "2 MB"},    {10000000, "9.5 MB"}, {52428799, "49.9 MB"},
      {int64_t{5} << 40, "5242880 MB"},  // 5 TiB: the full 64-bit count, no 32-bit fallback
  };
  // One byte short of a megabyte shows as 0.9, and 52428799 bytes as 49.9: space that is not there
  // is never rounded into view.
  for (const auto& c : cases) {
    EXPECT_EQ(FreeSpaceText(c.bytes * kFixedScale), QString::fromUtf8(c.text)) << c.bytes;
  }
}

// Seconds are rounded to whole ones first, halves to even, and then split; parts that are zero are
// left out, so 0.5 gives an empty text. 60869.7179 becomes 60870, which is 16 * 3600 + 54 * 60 +
// 30.
TEST(SystemHelpers, SecondsToText) {
  const struct { double seconds; const char* text; } cases[] = {
      {0, ""},        {0.5, ""},          {1.5, "2秒"},          {2.5, "2秒"},
      {59, "59秒"},   {60, "1分"},        {3600, "1時間"},       {3661, "1時間1分1秒"},
      {86400, "1日"}, {90061, "1日1時間1分1秒"}, {60869.7179, "16時間54分30秒"},
      {1000000, "11日13時間46分40秒"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SecondsToText(ToFixed(c.seconds)), QString::fromUtf8(c.text)) << c.seconds;
  }
}

// The arguments after the space are channels, rate and bits: 2 * 44100 * 16 / 8 = 176400. The
// result carries four decimals, so 608697179 means 60869.7179 seconds.
TEST(SystemHelpers, RecordableSeconds) {
  // 10 GiB at 44.1 kHz, 16 bits, stereo: 176,400 bytes a second.
  EXPECT_EQ(RecordableSeconds(int64_t{10737418240} * kFixedScale, 2, 44100, 16), 608697179);
  // 629,145,600 bytes give 3566.585 seconds, shown as 59分27秒.
  const FixedPoint s = RecordableSeconds(int64_t{629145600} * kFixedScale, 2, 44100, 16);
  // This is 3566.585 seconds; the text rounds it to 3567, or 59 * 60 + 27.
  EXPECT_EQ(s, 35665850);
  EXPECT_EQ(SecondsToText(s), QString::fromUtf8("59分27秒"));
  // A format of zero bytes a second holds nothing, rather than dividing by zero.
  EXPECT_EQ(RecordableSeconds(1000 * kFixedScale, 0, 44100, 16), 0);
  EXPECT_EQ(RecordableSeconds(1000 * kFixedScale, 2, 44100, 0), 0);
}
