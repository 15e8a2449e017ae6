// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's own translation: its texts are written in Japanese, and a translation for the
// user's language is loaded where one exists. Qt's own texts (the buttons of its dialogs, its
// context menus) follow the same language.
#include <QList>
#include <QStringList>

class AppInfo;
class QTranslator;

// Installs into the running application the translation for the first of the languages (as
// QLocale::uiLanguages lists them) that is Japanese, the texts' own language, or has a
// "vosket_<language>.qm" in one of the folders' "translations" folders (the first that has one),
// and Qt's translation of its own texts for that language (none for English, Qt's own).
// Returns the installed translators, which the application owns.
QList<QTranslator*> InstallProgramTranslation(const QStringList& folders, const QStringList& languages);
// The same from the folder beside the program, then its installed data folder, for the user's
// languages (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
QList<QTranslator*> InstallProgramTranslation(const AppInfo& app);
