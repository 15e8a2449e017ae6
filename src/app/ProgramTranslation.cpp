// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProgramTranslation.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "platform/AppInfo.h"
#include "platform/Languages.h"

namespace {

// The file's name without ".qm"; a name with a country ("qtbase_fr_CA") falls back to the
// language's ("qtbase_fr").
QTranslator* Install(const QString& name, const QString& folder) {
  // The application is the parent, so an installed translator lives as long as the application
  // does. One that fails to load is deleted at once and never reaches the caller's list.
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (translator->load(name, folder)) {
    QCoreApplication::installTranslator(translator);
    return translator;
  }
  delete translator;
  return nullptr;
}

}  // namespace

QList<QTranslator*> InstallProgramTranslation(const QStringList& folders, const QStringList& languages) {
  QString programFolder;  // the translations folder of the language chosen
  // The test also leaves its last folder in programFolder, which the loading below relies on. If
  // only the second folder has the file for "fr", the loop stops there and programFolder names
  // that folder's translations.
  const QString language = ChooseLanguage(languages, [&](const QString& candidate) {
    for (const QString& folder : folders) {
      programFolder = folder + QStringLiteral("/translations");
      if (QFileInfo(programFolder + QStringLiteral("/vosket_") + candidate + QStringLiteral(".qm")).isFile()) return true;
    }
    return false;
  });
  QList<QTranslator*> installed;
  // The two blocks decide independently: "ja" loads only Qt's file, "en" only the program's, and
  // "fr" tries both.
  if (language != QLatin1String("ja")) {
    if (QTranslator* program = Install(QStringLiteral("vosket_") + language, programFolder)) installed << program;
  }
  if (!language.startsWith(QLatin1String("en"))) {
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (QTranslator* qt = Install(QStringLiteral("qtbase_") + language, qtFolder)) installed << qt;
  }
  return installed;
}

QList<QTranslator*> InstallProgramTranslation(const AppInfo& app) {
  return InstallProgramTranslation({app.ProgramFolder(), app.InstalledDataFolder()}, QLocale().uiLanguages());
}
