// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's own translation: its texts are written in Japanese, and a translation for the
// system's language is loaded where one exists.
#include <QLocale>
#include <QStringList>

class AppInfo;
class QTranslator;

// Installs into the running application the translation for the locale's languages
// ("vosket_<language>.qm") from the first of the folders' "translations" folders that has one.
// Nothing is loaded for Japanese, the texts' own language, or where no translation exists.
// Returns the installed translator, which the application owns, or nullptr.
QTranslator* InstallProgramTranslation(const QStringList& folders, const QLocale& locale);
// The same from the folder beside the program, then its installed data folder.
QTranslator* InstallProgramTranslation(const AppInfo& app, const QLocale& locale = QLocale());
