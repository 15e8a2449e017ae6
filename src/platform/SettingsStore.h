// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Per-user text values by application, section and key; names compare without regard to case.
// The Linux implementation keeps one INI file per application in the XDG configuration folder.
#include <QString>

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual QString GetSetting(const QString& app, const QString& section, const QString& key,
                             const QString& defaultValue) = 0;
  virtual void SaveSetting(const QString& app, const QString& section, const QString& key,
                           const QString& value) = 0;
  // Removes every section and key of the application. Returns false when nothing could be removed.
  virtual bool DeleteSetting(const QString& app) = 0;
};

class IniSettingsStore final : public SettingsStore {
 public:
  // folder: where the INI files live; empty means "$XDG_CONFIG_HOME/vosket".
  explicit IniSettingsStore(QString folder = {});
  QString GetSetting(const QString& app, const QString& section, const QString& key,
                     const QString& defaultValue) override;
  void SaveSetting(const QString& app, const QString& section, const QString& key,
                   const QString& value) override;
  bool DeleteSetting(const QString& app) override;
  QString filePath(const QString& app) const;

 private:
  QString folder_;
};
