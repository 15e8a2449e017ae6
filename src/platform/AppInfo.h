// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's own information: names, version, and the folders it lives in.
#include <QString>

// The base name of the program's desktop file, which the desktop knows it by (MPRIS's DesktopEntry).
inline constexpr char kDesktopFileId[] = "vosket";

class AppInfo {
 public:
  virtual ~AppInfo() = default;
  virtual QString ProductName() const = 0;      // "Vosket"
  virtual QString Title() const = 0;            // "VOSKET", the title of message boxes
  virtual QString FileDescription() const = 0;
  virtual QString CompanyName() const = 0;
  virtual QString Comments() const = 0;
  virtual int VersionMajor() const = 0;
  virtual int VersionMinor() const = 0;
  virtual int VersionRevision() const = 0;
  virtual QString SupportEmail() const = 0;
  virtual QString HelpDownloadUrl() const = 0;
  // The executable's name without folder and extension ("vosket").
  virtual QString ExeBaseName() const = 0;
  // The folder of the executable.
  virtual QString ProgramFolder() const = 0;
  // A per-user, writable data folder of the program, created when missing.
  virtual QString UserDataFolder() const = 0;
  // The installed, read-only data folder (help pages and the like).
  virtual QString InstalledDataFolder() const = 0;
};

class BuildAppInfo final : public AppInfo {
 public:
  QString ProductName() const override;
  QString Title() const override;
  QString FileDescription() const override;
  QString CompanyName() const override;
  QString Comments() const override;
  int VersionMajor() const override;
  int VersionMinor() const override;
  int VersionRevision() const override;
  QString SupportEmail() const override;
  QString HelpDownloadUrl() const override;
  QString ExeBaseName() const override;
  QString ProgramFolder() const override;
  QString UserDataFolder() const override;
  QString InstalledDataFolder() const override;
};
