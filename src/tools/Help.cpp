#include "tools/Help.h"

#include "app/SystemHelpers.h"
#include "app/frmMain.h"
#include "platform/AppInfo.h"
#include "platform/Desktop.h"

namespace {
const QString kHelpPage = QStringLiteral("help/index.htm");
}

QString FindHelpPage(AppInfo& app, FileSystem& files) {
  for (const QString& folder : {app.ProgramFolder(), app.InstalledDataFolder()}) {
    if (folder.isEmpty()) continue;
    const QString page = BuildPathFs(files, folder, kHelpPage);
    if (FileExistsFs(files, page)) return page;
  }
  return {};
}

void mnuHelpView_Click(frmMain& f) {
  const QString page = FindHelpPage(f.services.app, f.services.files);
  if (page.isEmpty()) {
    f.Msg(QStringLiteral("ヘルプがありません。別途入手してください。\n") + f.services.app.HelpDownloadUrl(),
          MsgIcon::Information);
    return;
  }
  if (!f.services.desktop.OpenDocument(page)) {
    f.Msg(QStringLiteral("ヘルプを表示するプログラムを起動できませんでした。\n") + page, MsgIcon::Error);
  }
}
