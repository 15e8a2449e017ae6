// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The end of the program: the close request, File > End and the clearing of the settings.
struct AppContext;

// What the close request decided.
enum class CloseDecision {
  Refused,       // the window stays open
  AtOnce,        // it closes as things are: settings cleared, or an unsaved recording discarded
  AfterCleanUp,  // device closed and leftover removed; the window keeps its placement for next time
};
// The close request: refused while a recording runs, asked about an unsaved recording; otherwise
// the device is closed and the leftover temporary file removed.
CloseDecision mayClose(AppContext& c);
// File > End: the window closes unless the transport is busy.
void onFileEnd(AppContext& c);
// Options > clear settings: after the user's consent, every setting goes and the program ends at
// once, without any clean-up.
void onOptionsClearSettings(AppContext& c);
