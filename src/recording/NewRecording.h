// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File > 新規: prepares a new recording in the recording format.
#include <QString>

struct AppContext;
struct ProgramState;

void onFileNew(AppContext& c);
// The recording format as the status bar shows it: "f=44100Hz  16bit Sampling  Stereo".
QString RecordingFormatText(const ProgramState& s);
