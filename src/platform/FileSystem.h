// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Files and folders: existence, paths, listings, attributes, copy and removal.
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

struct FolderEntry {
  QString name;
  qint64 size = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual bool FileExists(const QString& path) = 0;
  virtual bool FolderExists(const QString& path) = 0;
  virtual QString AbsolutePath(const QString& path) = 0;
  // folder and name joined with exactly one separator between them.
  virtual QString BuildPath(const QString& folder, const QString& name) = 0;
  // The files of a folder with their sizes; nullopt when the folder cannot be listed.
  virtual std::optional<QList<FolderEntry>> ListFiles(const QString& folder) = 0;
  virtual std::optional<QDateTime> LastModified(const QString& path) = 0;
  virtual std::optional<qint64> FileSize(const QString& path) = 0;
  // Copies a file, replacing the target; the target is written in full or not at all.
  virtual bool CopyFile(const QString& from, const QString& to, QString* error = nullptr) = 0;
  virtual bool DeleteFile(const QString& path) = 0;
};

class LocalFileSystem final : public FileSystem {
 public:
  bool FileExists(const QString& path) override;
  bool FolderExists(const QString& path) override;
  QString AbsolutePath(const QString& path) override;
  QString BuildPath(const QString& folder, const QString& name) override;
  std::optional<QList<FolderEntry>> ListFiles(const QString& folder) override;
  std::optional<QDateTime> LastModified(const QString& path) override;
  std::optional<qint64> FileSize(const QString& path) override;
  bool CopyFile(const QString& from, const QString& to, QString* error = nullptr) override;
  bool DeleteFile(const QString& path) override;
};
