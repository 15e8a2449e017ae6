// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/Help.h"

#include <QCoreApplication>

#include "context/SystemHelpers.h"
#include "context/AppContext.h"
#include "platform/AppInfo.h"
#include "platform/Desktop.h"
#include "platform/FileSystem.h"
#include "platform/Languages.h"

namespace {

// The Japanese page has no language code in its name; another language goes in unchanged, so "en"
// gives "help/index.en.htm".
QString HelpPageName(const QString& language) {
  return language == QLatin1String("ja") ? QStringLiteral("help/index.htm")
                                         : QStringLiteral("help/index.") + language + QStringLiteral(".htm");
}

// The order of the folders decides: a page beside the executable wins over an installed one. A
// folder with no path is skipped.
QString FindPage(AppInfo& app, FileSystem& files, const QString& name) {
  for (const QString& folder : {app.ProgramFolder(), app.InstalledDataFolder()}) {
    if (folder.isEmpty()) continue;
    const QString page = files.BuildPath(folder, name);
    if (files.FileExists(page)) return page;
  }
  return {};
}

}  // namespace

QString FindHelpPage(AppInfo& app, FileSystem& files, const QStringList& languages) {
  // A language counts as available when its page exists in either folder, so the choice depends on
  // the pages present.
  const QString language = ChooseLanguage(
      languages, [&](const QString& candidate) { return !FindPage(app, files, HelpPageName(candidate)).isEmpty(); });
  // The choice yields a language, not a path, so the page is looked up again; the result is empty
  // if that language has no page.
  return FindPage(app, files, HelpPageName(language));
}

void onHelpView(AppContext& c) {
  const QString page = FindHelpPage(c.services.app, c.services.files);
  if (page.isEmpty()) {
    c.message(QCoreApplication::translate("Help", "ヘルプがありません。別途入手してください。\n%1").arg(c.services.app.HelpDownloadUrl()),
              MsgIcon::Information);
    return;
  }
  if (!c.services.desktop.OpenDocument(page)) {
    c.message(QCoreApplication::translate("Help", "ヘルプを表示するプログラムを起動できませんでした。\n%1").arg(page), MsgIcon::Error);
  }
}
