// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// ファイル > 最近使ったファイル: rebuilt from the settings each time it is about to show, so that a
// file that has gone (or come back) since is shown disabled (or enabled).
#include <QMenu>

struct AppContext;

class RecentFilesMenu : public QMenu {
  Q_OBJECT

 public:
  RecentFilesMenu(AppContext& c, QWidget* parent);

  // Fills the menu from the list as it is now; run before every show.
  void rebuild();

 private:
  AppContext& c_;
};
