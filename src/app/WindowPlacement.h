// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's placement, kept in the settings between runs (section "frmMainPossition", in
// twips, as earlier versions kept it).
struct AppContext;

// Before the window shows: moves it where the stored placement puts it, moved up or left so that
// it ends on its screen's work area, and gives it the stored size. A stored size below the
// window's least size (MainView::designSize) counts as that size. On Wayland, which places the
// window itself, the size alone.
void RestoreMainWindowPlacement(AppContext& c);
// At a clean close: stores where the window is (on Wayland its size alone, the position stored
// before kept for another session).
void SaveMainWindowPlacement(AppContext& c);
