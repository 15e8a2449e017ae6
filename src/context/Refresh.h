// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// After a file has been (re)opened: position 0, the length, and the slider's range and ticks.
// And how often the displays that follow a play or a recording refresh.
struct AppContext;
struct ProgramState;
class Transport;

void RefreshAfterOpen(AppContext& c);

// The display interval the user set (Options > 表示間隔), or 100 ms while the status display is
// off: the waveform strip's position line and the level meter follow a run at it.
int MovingDisplayIntervalMs(const ProgramState& state);

// Whether the transport's status tick runs now at that interval: the level meter and the strip
// then poll on it instead of on timers of their own, so that one wake-up serves them all.
bool StatusTickAtDisplayInterval(const Transport& transport, const ProgramState& state);
