// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a new recording begins: the stored pre-record and level-trigger options (Options >
// 録音の開始), turned into frames of the recording's file, and the monitor of its input that
// File > New opens, so that the level meter shows the input before Record and the take can begin
// with what it heard.
#include "context/ProgramDialogs.h"
#include "engine/RecordStart.h"

struct AppContext;
class SettingsStore;

RecordStartValues LoadRecordStartValues(SettingsStore& store);
void SaveRecordStartValues(SettingsStore& store, const RecordStartValues& values);
// The values in frames of a file of `rate` frames a second: the trigger starts on 100 ms of sound.
RecordStart RecordStartInFrames(const RecordStartValues& values, int rate);

// A new recording is prepared (the empty file open, record enabled): its takes begin as the
// options say, and its input opens for the meter; a failure to open is told by the meter only.
void StartInputMonitor(AppContext& c);
// The meter's caption and tooltip after the monitor opened, closed or went away.
void ShowInputMonitor(AppContext& c);
// Options > 録音の開始: the dialog; OK stores the values, and a prepared recording takes them
// from its next Record on (its input opened again for the new pre-roll).
void onOptionRecordStart(AppContext& c);
