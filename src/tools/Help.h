// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Help > ヘルプ: opens the help page.
#include <QLocale>
#include <QString>
#include <QStringList>

class AppInfo;
class FileSystem;
struct AppContext;

// The help page beside the executable, else in the installed data folder; empty when neither
// exists. The page is in the language the program's texts are (platform/Languages.h): the
// Japanese help/index.htm, or a translation of it such as help/index.en.htm.
QString FindHelpPage(AppInfo& app, FileSystem& files, const QStringList& languages = QLocale().uiLanguages());
// Opens the help page in the desktop's program for it; a missing page tells where to get it.
void onHelpView(AppContext& c);
