// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The seconds text boxes of the timer and interval dialogs hold seconds; the program keeps
// milliseconds.
#include <QString>
#include <cstdint>

// The number at the start of text (blanks ignored, "." as the point, 0 when none) x 1000,
// rounded with halves to even.
int64_t MillisecondsFromText(const QString& text);
// Milliseconds as seconds in the shortest decimal form: 1500 -> "1.5", 90000 -> "90".
QString SecondsTextFromMilliseconds(int64_t ms);
