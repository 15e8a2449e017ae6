// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's start-up, before the main window shows: the file system, the status cycle, the
// shared file dialog, the temporary drive and its free space, the desktop kept awake while
// the command line, the settings and their defaults.
struct AppContext;

void startUp(AppContext& c);
