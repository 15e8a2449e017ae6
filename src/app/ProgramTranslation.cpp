#include "app/ProgramTranslation.h"

#include <QCoreApplication>
#include <QTranslator>

#include "platform/AppInfo.h"

bool InstallProgramTranslation(const AppInfo& app, const QLocale& locale) {
  if (locale.language() == QLocale::Japanese) return false;
  auto* translator = new QTranslator(QCoreApplication::instance());
  for (const QString& folder : {app.ProgramFolder(), app.InstalledDataFolder()}) {
    if (translator->load(locale, QStringLiteral("vosket"), QStringLiteral("_"), folder + QStringLiteral("/translations"))) {
      QCoreApplication::installTranslator(translator);
      return true;
    }
  }
  delete translator;
  return false;
}
