// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/RecentFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include "context/AppContext.h"
#include "context/Settings.h"
#include "files/OpenFile.h"
#include "files/WavLoader.h"
#include "platform/SettingsStore.h"
#include "transport/Transport.h"

namespace {
// One line in the store: each path percent-encoded (its bytes as the file system has them), joined
// with ';', as the saved lost takes are kept.
QString Encode(const QStringList& paths) {
  QStringList entries;
  for (const QString& p : paths) entries << QString::fromLatin1(QFile::encodeName(p).toPercentEncoding());
  return entries.join(';');
}

void Write(SettingsStore& store, const QStringList& paths) {
  store.SaveSetting(settings::kApp, settings::kSection, settings::kRecentFiles, Encode(paths));
}

// Two names of one file are one entry; a file not there now compares by its absolute path.
QString Canonical(const QString& path) {
  const QFileInfo info(path);
  const QString canonical = info.canonicalFilePath();
  return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}
}  // namespace

QStringList ReadRecentFiles(SettingsStore& store) {
  const QString text = store.GetSetting(settings::kApp, settings::kSection, settings::kRecentFiles, QString());
  QStringList paths;
  for (const QString& entry : text.split(';', Qt::SkipEmptyParts)) {
    const QString path = QFile::decodeName(QByteArray::fromPercentEncoding(entry.toLatin1()));
    if (!path.isEmpty() && !paths.contains(path) && paths.size() < kMostRecentFiles) paths << path;
  }
  return paths;
}

std::vector<RecentFile> RecentFilesNow(SettingsStore& store) {
  std::vector<RecentFile> files;
  for (const QString& path : ReadRecentFiles(store)) {
    const QFileInfo info(path);
    files.push_back({path, info.fileName(), info.absolutePath(), info.isFile()});
  }
  return files;
}

void RememberRecentFile(SettingsStore& store, const QString& path) {
  if (path.isEmpty()) return;
  const QString entry = Canonical(path);
  QStringList paths = ReadRecentFiles(store);
  paths.removeIf([&](const QString& p) { return Canonical(p) == entry; });
  paths.prepend(entry);
  while (paths.size() > kMostRecentFiles) paths.removeLast();
  Write(store, paths);
}

void ClearRecentFiles(SettingsStore& store) { Write(store, {}); }

void onOpenRecentFile(AppContext& c, const QString& path) {
  // The same questions as File > Load before its dialog, then the load's own checks and messages.
  if (c.transport.busy()) {
    c.message(QCoreApplication::translate("OpenFile", "動作中ですので操作できません。"), MsgIcon::Warning);
    return;
  }
  if (!ConfirmDiscardUnsaved(c)) return;
  c.fileDialog.FileName = path;
  LoadWavFile(c, path);
}
