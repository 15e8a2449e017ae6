// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Help > ヘルプ: opens the help page.
#include <QString>

class AppInfo;
class FileSystem;
struct AppContext;

// The help page beside the executable (help/index.htm), else in the installed data folder;
// empty when neither exists.
QString FindHelpPage(AppInfo& app, FileSystem& files);
// Opens the help page in the desktop's program for it; a missing page tells where to get it.
void onHelpView(AppContext& c);
