// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowPlacement.h"

#include "context/AppContext.h"
#include "context/Settings.h"

namespace {
// The settings name the placement after the window's design name.
const QString kWindowName = QStringLiteral("frmMain");
}  // namespace

void RestoreMainWindowPlacement(AppContext& c) {
  MainView& view = c.view;
  view.placeWindow(RestoreWindowPlacement(c.services.settings, kWindowName, view.windowGeometry(), view.designSize()));
}

void SaveMainWindowPlacement(AppContext& c) {
  SaveWindowPlacement(c.services.settings, kWindowName, c.view.windowGeometry());
}
