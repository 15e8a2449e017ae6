// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// ファイル > 最近使ったファイル: the last files opened or saved, newest first, kept in the settings
// (settings::kRecentFiles). A file that has gone stays in the list, shown disabled, so that one on
// a disk unplugged for now comes back with the disk.
#include <QString>
#include <QStringList>
#include <vector>

struct AppContext;
class SettingsStore;

inline constexpr int kMostRecentFiles = 8;

// One entry of the menu: the stored path, its file name and folder, and whether it is there now.
struct RecentFile {
  QString path;
  QString name;
  QString folder;
  bool exists = false;
};

QStringList ReadRecentFiles(SettingsStore& store);
// The entries as the menu shows them, each looked for on the disk now.
std::vector<RecentFile> RecentFilesNow(SettingsStore& store);
// Puts path at the top (its canonical path where it exists, so that two names of one file are one
// entry), drops its older entry and keeps the newest kMostRecentFiles.
void RememberRecentFile(SettingsStore& store, const QString& path);
void ClearRecentFiles(SettingsStore& store);

// Choosing an entry: opens it as File > Load does, with its questions and checks.
void onOpenRecentFile(AppContext& c, const QString& path);
