// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/RecentFilesMenu.h"

#include <QDir>

#include "context/AppContext.h"
#include "context/RunningCommand.h"
#include "files/RecentFiles.h"

RecentFilesMenu::RecentFilesMenu(AppContext& c, QWidget* parent) : QMenu(parent), c_(c) {
  setTitle(tr("最近使ったファイル(&R)"));
  setObjectName(QStringLiteral("mnuFileRecent"));
  setAccessibleName(tr("最近使ったファイル"));
  setToolTipsVisible(true);
  // Filled only as it is about to show: the start-up reads neither the list nor its files.
  connect(this, &QMenu::aboutToShow, this, &RecentFilesMenu::rebuild);
}

void RecentFilesMenu::rebuild() {
  clear();
  int number = 0;
  for (const RecentFile& file : RecentFilesNow(c_.services.settings)) {
    ++number;
    // A '&' in a name would take the mnemonic: doubled, it shows as itself.
    QString name = file.name;
    name.replace('&', QStringLiteral("&&"));
    QAction* a = addAction(QStringLiteral("&%1 %2").arg(number).arg(name));
    a->setObjectName(QStringLiteral("mnuFileRecent%1").arg(number));
    a->setToolTip(QDir::toNativeSeparators(file.folder));
    a->setEnabled(file.exists);
    const QString path = file.path;
    connect(a, &QAction::triggered, this, [this, path] {
      if (!RefusedWhileCommandRuns(c_)) onOpenRecentFile(c_, path);
    });
  }
  if (number == 0) addAction(tr("(なし)"))->setEnabled(false);
  addSeparator();
  QAction* clearItem = addAction(tr("一覧を消去(&C)"));
  clearItem->setObjectName(QStringLiteral("mnuFileRecentClear"));
  clearItem->setEnabled(number > 0);
  connect(clearItem, &QAction::triggered, this, [this] { ClearRecentFiles(c_.services.settings); });
}
