// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the record timer dialog makes of a typed time: the text, whether "no timer" is ticked, and
// the timer in milliseconds. Read through the dialog alone and through the Options command.
#include <cstdint>

struct TimerTextCase {
  const char* text;
  bool tick;
  int32_t ms;
};

inline constexpr TimerTextCase kTimerTextCases[] = {
    {"90", false, 90000},       {"1.5", false, 1500},   {"abc", false, 0},
    {"2.5秒くらい", false, 2500}, {" 1 2", false, 12000}, {"0.0005", false, 0},
    {"90", true, 0},        {"2147483.647", false, 2147483647},
};
