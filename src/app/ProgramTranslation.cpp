// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProgramTranslation.h"

#include <QCoreApplication>
#include <QTranslator>

#include "platform/AppInfo.h"

QTranslator* InstallProgramTranslation(const QStringList& folders, const QLocale& locale) {
  if (locale.language() == QLocale::Japanese) return nullptr;
  auto* translator = new QTranslator(QCoreApplication::instance());
  for (const QString& folder : folders) {
    const QString translations = folder + QStringLiteral("/translations");
    if (translator->load(locale, QStringLiteral("vosket"), QStringLiteral("_"), translations)) {
      QCoreApplication::installTranslator(translator);
      return translator;
    }
  }
  delete translator;
  return nullptr;
}

QTranslator* InstallProgramTranslation(const AppInfo& app, const QLocale& locale) {
  return InstallProgramTranslation({app.ProgramFolder(), app.InstalledDataFolder()}, locale);
}
