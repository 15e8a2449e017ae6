// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Questions to the operating system: free space, the temporary and documents folders, the
// environment, and the filesystem ("drive") that holds a path.
#include <QString>
#include <optional>

class SystemQueries {
 public:
  virtual ~SystemQueries() = default;
  // Bytes available to an unprivileged user on the filesystem that holds path; nullopt on failure.
  virtual std::optional<qint64> FreeBytesAvailable(const QString& path) = 0;
  virtual QString Environment(const char* name) = 0;
  // The system's temporary folder (TMPDIR, else /tmp), without a trailing separator.
  virtual QString SystemTempFolder() = 0;
  // The user's documents folder, created when missing; empty when it cannot be had.
  virtual QString DocumentsFolder() = 0;
  // The mount point of the filesystem that holds path (the Linux form of a drive); empty if none.
  virtual QString MountPointOf(const QString& path) = 0;
};

class LinuxSystemQueries final : public SystemQueries {
 public:
  std::optional<qint64> FreeBytesAvailable(const QString& path) override;
  QString Environment(const char* name) override;
  QString SystemTempFolder() override;
  QString DocumentsFolder() override;
  QString MountPointOf(const QString& path) override;
};

// The folder of the program's temporary files: "TMP", then "TEMP", then the system's temporary folder.
QString TempFolderFromEnv(SystemQueries& system);
