// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

// Answers questions about local files through Qt and keeps no state between calls, so an answer
// can be outdated by the time a caller acts on it. Failure shows in the return value: false, or
// nullopt where an empty list or a zero size would pass for a real answer. Only the copy can also
// give a reason in text.
bool LocalFileSystem::FileExists(const QString& path) {
  if (path.isEmpty()) return false;
  const QFileInfo fi(path);
  return fi.exists() && !fi.isDir();
}

bool LocalFileSystem::FolderExists(const QString& path) {
  return !path.isEmpty() && QFileInfo(path).isDir();
}

QString LocalFileSystem::AbsolutePath(const QString& path) {
  return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QString LocalFileSystem::BuildPath(const QString& folder, const QString& name) {
  if (folder.isEmpty()) return name;
  // Leading slashes go, so "/rec" and "//a.wav" give "/rec/a.wav"; with an empty folder the name
  // keeps them.
  QString n = name;
  while (n.startsWith('/')) n.remove(0, 1);
  return folder.endsWith('/') ? folder + n : folder + '/' + n;
}

std::optional<QList<FolderEntry>> LocalFileSystem::ListFiles(const QString& folder) {
  QDir dir(folder);
  // QDir takes an empty path as the working directory, so that case must be refused explicitly.
  if (folder.isEmpty() || !dir.exists() || !dir.isReadable()) return std::nullopt;
  QList<FolderEntry> out;
  for (const QFileInfo& fi : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
    out.append({fi.fileName(), fi.size()});
  }
  return out;
}

std::optional<QDateTime> LocalFileSystem::LastModified(const QString& path) {
  const QFileInfo fi(path);
  if (!fi.exists()) return std::nullopt;
  return fi.lastModified();
}

std::optional<qint64> LocalFileSystem::FileSize(const QString& path) {
  const QFileInfo fi(path);
  if (!fi.exists()) return std::nullopt;
  return fi.size();
}

bool LocalFileSystem::CopyFile(const QString& from, const QString& to, QString* error) {
  auto fail = [&](const QString& why) {
    if (error) *error = why;
    return false;
  };
  QFile src(from);
  if (!src.open(QIODevice::ReadOnly)) return fail(src.errorString());
  // Links are resolved before comparing. A target that does not exist yet has an empty canonical
  // path, which cannot equal that of the source, already opened above.
  if (QFileInfo(from).canonicalFilePath() == QFileInfo(to).canonicalFilePath()) {
    return fail(QStringLiteral("source and target are the same file"));
  }
  // Written beside the target and renamed over it, so a failed copy leaves the old target intact.
  QSaveFile dst(to);
  if (!dst.open(QIODevice::WriteOnly)) return fail(dst.errorString());
  QByteArray buf(1 << 20, Qt::Uninitialized);
  for (;;) {
    const qint64 n = src.read(buf.data(), buf.size());
    if (n < 0) { dst.cancelWriting(); return fail(src.errorString()); }
    if (n == 0) break;
    // A short write counts as a failure too.
    if (dst.write(buf.constData(), n) != n) { dst.cancelWriting(); return fail(dst.errorString()); }
  }
  if (!dst.commit()) return fail(dst.errorString());
  return true;
}

bool LocalFileSystem::DeleteFile(const QString& path) { return QFile::remove(path); }
