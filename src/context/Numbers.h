// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Number rules shared by every window: rounding halves to even, reading the number at the start of
// a text, and writing a number in its shortest decimal form.
#include <QString>
#include <cstdint>
#include <optional>

// Nearest whole number, a half going to the even neighbour (banker's rounding).
int64_t RoundHalfEven(double value);

// The decimal number at the start of text: optional sign, digits, optional point and fraction,
// optional exponent; 0 when the text does not start with a number. With skipBlanks, blanks, tabs
// and line feeds anywhere in the text are passed over first. The point is the decimal separator
// whatever the locale.
double LeadingNumber(const QString& text, bool skipBlanks = false);
// The same, but nothing when the text does not start with a number.
std::optional<double> LeadingNumberIfAny(const QString& text, bool skipBlanks = false);

// Times of a file with `rate` frames per second: the frame nearest a time in whole milliseconds,
// and the whole millisecond nearest a frame, halves to the even neighbour (0 for a rate below 1).
// A frame shows as its time to the millisecond; a time typed to the millisecond comes back as
// typed from its nearest frame wherever a frame is shorter than a millisecond.
int64_t NearestFrame(int64_t ms, int rate);
int64_t NearestMilliseconds(int64_t frame, int rate);
// The whole tenths of a second up to a frame (its time with what is below a tenth cut), from which
// the slider's whole seconds are found; 0 for a rate below 1.
int64_t WholeTenths(int64_t frame, int rate);

// A time in whole milliseconds as seconds with three decimals, as the length and position labels
// show it: 12345 -> "12.345", 0 -> "0.000", -1500 -> "-1.500".
QString SecondsToTheMillisecond(int64_t ms);

// The shortest decimal text of a number, a point as separator, no exponent for ordinary values:
// 12.3, 5, 0.1, -2.5.
QString ShortestDecimal(double value);

// Digits grouped by three with commas: 1234567 -> "1,234,567"; 0 -> "0".
QString GroupedDigits(int64_t value);

// Byte counts and seconds as 64-bit fixed point with four decimals (value x 10,000).
using FixedPoint = int64_t;
inline constexpr int64_t kFixedScale = 10000;
inline FixedPoint ToFixed(double v) { return RoundHalfEven(v * kFixedScale); }
inline double FromFixed(FixedPoint f) { return static_cast<double>(f) / kFixedScale; }
