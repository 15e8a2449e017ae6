// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SecondsField.h"

#include "context/Numbers.h"

// Converts typed seconds to whole milliseconds and back, dividing by 1000.0 to keep the fraction.
int64_t MillisecondsFromText(const QString& text) { return RoundHalfEven(LeadingNumber(text, true) * 1000.0); }

QString SecondsTextFromMilliseconds(int64_t ms) { return ShortestDecimal(static_cast<double>(ms) / 1000.0); }
