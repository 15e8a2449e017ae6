// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

namespace {

// The stored spelling of section/key that matches `wanted` without regard to case, or `wanted`.
QString storedKey(QSettings& ini, const QString& section, const QString& key) {
  QString groupName = section;
  // QSettings tells INI keys apart by case on Linux, so the stored spelling is looked up first.
  // Without this, saving "Volume" over a stored "volume" would add a second entry.
  for (const QString& g : ini.childGroups()) {
    if (g.compare(section, Qt::CaseInsensitive) == 0) { groupName = g; break; }
  }
  // childKeys() lists the current group only, so the group is entered here and left again before
  // returning: the caller uses the full path from the root.
  ini.beginGroup(groupName);
  QString keyName = key;
  for (const QString& k : ini.childKeys()) {
    if (k.compare(key, Qt::CaseInsensitive) == 0) { keyName = k; break; }
  }
  ini.endGroup();
  return groupName + '/' + keyName;
}

}  // namespace

IniSettingsStore::IniSettingsStore(QString folder) : folder_(std::move(folder)) {
  if (folder_.isEmpty()) {
    folder_ = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
              QStringLiteral("/vosket");
  }
}

QString IniSettingsStore::filePath(const QString& app) const {
  // Lower case makes application names that differ only in case share one file.
  return folder_ + '/' + app.toLower() + QStringLiteral(".ini");
}

QString IniSettingsStore::GetSetting(const QString& app, const QString& section, const QString& key,
                                     const QString& defaultValue) {
  if (!QFile::exists(filePath(app))) return defaultValue;
  QSettings ini(filePath(app), QSettings::IniFormat);
  const QVariant v = ini.value(storedKey(ini, section, key));
  // A stored empty text is valid and is returned as it is; the default stands in only for a
  // missing key.
  return v.isValid() ? v.toString() : defaultValue;
}

void IniSettingsStore::SaveSetting(const QString& app, const QString& section, const QString& key,
                                   const QString& value) {
  QDir().mkpath(folder_);
  QSettings ini(filePath(app), QSettings::IniFormat);
  ini.setValue(storedKey(ini, section, key), value);
  ini.sync();
}

bool IniSettingsStore::DeleteSetting(const QString& app) {
  return QFile::remove(filePath(app));
}
