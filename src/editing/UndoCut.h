// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Edit > 元に戻す (Ctrl+Z) and やり直し (Ctrl+Y, Ctrl+Shift+Z): taking the last cut back, and
// making a cut taken back again, each restoring the file on disk and the marks as they were.
struct AppContext;

void onEditUndo(AppContext& c);
void onEditRedo(AppContext& c);
// The two menu items after the history changed: what each would do, or disabled.
void ShowCutHistory(AppContext& c);
// Lets go of every step's data: the file is closed or another is opened.
void ForgetCutHistory(AppContext& c);
