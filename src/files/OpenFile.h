// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File > 読み込み: asks for a WAV file and loads it.

struct AppContext;

void onFileOpen(AppContext& c);

// Before a command that closes the control's file: while a recording is unsaved, asks whether to
// discard it. True when the command may go on.
bool ConfirmDiscardUnsaved(AppContext& c);
