// SPDX-License-Identifier: GPL-3.0-or-later
#include "context/Numbers.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <limits>

// Converts between doubles, 64-bit integers, frame counts, times and decimal text. The time
// conversions stay in integers: the input is clamped so that its product with the rate or scale
// fits, then divided. Reading a number copies the leading ASCII characters, measures how far the
// number reaches, and parses just that stretch. Doubles too large for 64 bits saturate when
// rounded to an integer, and a NaN or an infinity becomes 0.
int64_t RoundHalfEven(double value) {
  if (!std::isfinite(value)) return 0;
  constexpr double kMax = 9.2e18;
  if (value >= kMax) return std::numeric_limits<int64_t>::max();
  if (value <= -kMax) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(std::nearbyint(value));  // the default rounding mode is to even
}

double LeadingNumber(const QString& text, bool skipBlanks) { return LeadingNumberIfAny(text, skipBlanks).value_or(0.0); }

std::optional<double> LeadingNumberIfAny(const QString& text, bool skipBlanks) {
  std::string s;
  s.reserve(text.size());
  for (QChar c : text) {
    if (skipBlanks && (c == ' ' || c == '\t' || c == '\n' || c == '\r')) continue;
    // A character beyond ASCII ends the text, so the cast to char loses nothing.
    if (c.unicode() > 127) break;
    s.push_back(static_cast<char>(c.unicode()));
  }
  size_t i = 0;
  const size_t n = s.size();
  if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
  const size_t digitsStart = i;
  while (i < n && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
  size_t digits = i - digitsStart;
  if (i < n && s[i] == '.') {
    ++i;
    const size_t fracStart = i;
    while (i < n && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    digits += i - fracStart;
  }
  // A lone sign or point is no number; returning here for empty text also makes s[0] below valid.
  if (digits == 0) return std::nullopt;
  size_t end = i;
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    if (j < n && (s[j] == '+' || s[j] == '-')) ++j;
    const size_t expStart = j;
    while (j < n && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
    // An exponent counts only with digits after it: "12e+" reads as 12.
    if (j > expStart) end = j;
  }
  // from_chars reads a point whatever the C locale (strtod would follow LC_NUMERIC).
  const size_t start = s[0] == '+' ? 1 : 0;
  double v = 0.0;
  // from_chars accepts a minus but no plus, hence start; a number out of range, such as 1e999,
  // leaves v at 0.
  std::from_chars(s.data() + start, s.data() + end, v);
  return std::isfinite(v) ? v : 0.0;
}

namespace {
// numerator / denominator (above 0) rounded to the nearest whole number, halves to even.
int64_t RoundedQuotient(int64_t numerator, int64_t denominator) {
  const bool negative = numerator < 0;
  // Negated as unsigned, since the lowest int64_t has no positive counterpart.
  const uint64_t n = negative ? 0 - static_cast<uint64_t>(numerator) : static_cast<uint64_t>(numerator);
  const uint64_t d = static_cast<uint64_t>(denominator);
  uint64_t q = n / d;
  const uint64_t twice = (n % d) * 2;
  // Halves go to the even quotient: 2500 / 1000 stays 2, 3500 / 1000 becomes 4.
  if (twice > d || (twice == d && (q & 1) != 0)) ++q;
  return negative ? -static_cast<int64_t>(q) : static_cast<int64_t>(q);
}

// value held where value x factor still fits in 64 bits.
int64_t HeldForProduct(int64_t value, int64_t factor) {
  // factor must be above 0.
  const int64_t limit = std::numeric_limits<int64_t>::max() / factor;
  return std::clamp(value, -limit, limit);
}
}  // namespace

int64_t NearestFrame(int64_t ms, int rate) {
  if (rate < 1) return 0;
  // 1 ms at 44100 gives 44100 / 1000, so frame 44; NearestMilliseconds turns that back into 1.
  return RoundedQuotient(HeldForProduct(ms, rate) * rate, 1000);
}

int64_t NearestMilliseconds(int64_t frame, int rate) {
  if (rate < 1) return 0;
  return RoundedQuotient(HeldForProduct(frame, 1000) * 1000, rate);
}

int64_t WholeTenths(int64_t frame, int rate) {
  if (rate < 1) return 0;
  return HeldForProduct(frame, 10) * 10 / rate;
}

QString SecondsToTheMillisecond(int64_t ms) {
  // Whole numbers only, so that no binary fraction shows as a millisecond off.
  const uint64_t magnitude = ms < 0 ? 0 - static_cast<uint64_t>(ms) : static_cast<uint64_t>(ms);
  const QString fraction = QString::number(magnitude % 1000).rightJustified(3, QLatin1Char('0'));
  return (ms < 0 ? QStringLiteral("-") : QString()) + QString::number(magnitude / 1000) + QLatin1Char('.') + fraction;
}

QString ShortestDecimal(double value) {
  if (value == 0.0 || !std::isfinite(value)) return QStringLiteral("0");
  QString s = QString::number(value, 'f', 10);
  if (s.contains('.')) {
    while (s.endsWith('0')) s.chop(1);
    if (s.endsWith('.')) s.chop(1);
  }
  // Keep at most 15 significant digits, as a double holds.
  const QString precise = QString::number(value, 'g', 15);
  // 123456789.1 has binary noise within ten decimals; the 15-digit form drops it and is shorter.
  if (!precise.contains('e') && precise.size() < s.size()) s = precise;
  // A tiny negative such as -1e-12 has been trimmed to "-0" by now.
  return s == QStringLiteral("-0") ? QStringLiteral("0") : s;
}

QString GroupedDigits(int64_t value) {
  const bool negative = value < 0;
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  const QString digits = QString::number(magnitude);
  QString out;
  for (int i = 0; i < digits.size(); ++i) {
    // A comma goes where a multiple of three digits remains, but not in front: 123456 gives
    // "123,456".
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return negative ? '-' + out : out;
}
