// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Options menu's recording commands: the audio format of new recordings, the record timer,
// the period of the status displays, and recording into files opened from disk.
struct AppContext;

// The longest display interval the dialog takes, in seconds; the start-up reads a stored one
// against it.
inline constexpr int kMaxDisplayIntervalSeconds = 65;

void onOptionAudioFormat(AppContext& c);
void onOptionRecordTimer(AppContext& c);
void onOptionDisplayInterval(AppContext& c);
// Turns the option over; the open file is affected at once.
void onOptionRecordIntoExisting(AppContext& c);
