#pragma once
// The program's own translation: its texts are written in Japanese, and a translation for the
// system's language is loaded where one exists.
#include <QLocale>

class AppInfo;

// Installs into the running application the translation for the locale's languages
// ("vosket_<language>.qm") from the translations folder beside the program or in its installed data
// folder, the first found. Nothing is loaded for Japanese, the texts' own language, or where no
// translation exists; returns whether one was installed.
bool InstallProgramTranslation(const AppInfo& app, const QLocale& locale = QLocale());
