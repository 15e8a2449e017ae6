// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SystemQueries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>

#include <sys/statvfs.h>

namespace {
// The nearest existing folder at or above path, so that a file not yet written still has a disk.
QString existingAncestor(const QString& path) {
  QFileInfo fi(path);
  QString p = fi.absoluteFilePath();
  // Each round drops the last component: for /a/b/new.wav with only /a present, it tries the file,
  // then /a/b, and stops at /a.
  while (!p.isEmpty() && !QFileInfo(p).exists()) {
    const QString up = QFileInfo(p).absolutePath();
    // The root is its own parent, so going up further would loop forever.
    if (up == p) break;
    p = up;
  }
  return p;
}
}  // namespace

std::optional<qint64> LinuxSystemQueries::FreeBytesAvailable(const QString& path) {
  if (path.isEmpty()) return std::nullopt;
  const QByteArray p = QFile::encodeName(existingAncestor(path));
  struct statvfs st {};
  if (statvfs(p.constData(), &st) != 0) return std::nullopt;
  // Both factors are widened before multiplying: 2000000 blocks of 4096 bytes make 8192000000,
  // which does not fit 32 bits.
  return static_cast<qint64>(st.f_bavail) * static_cast<qint64>(st.f_frsize);
}

QString LinuxSystemQueries::Environment(const char* name) { return qEnvironmentVariable(name); }

QString LinuxSystemQueries::SystemTempFolder() {
  QString t = qEnvironmentVariable("TMPDIR");
  // A TMPDIR that names a missing folder or a plain file is passed over as if it were unset.
  if (t.isEmpty() || !QFileInfo(t).isDir()) t = QStringLiteral("/tmp");
  while (t.size() > 1 && t.endsWith('/')) t.chop(1);
  return t;
}

QString LinuxSystemQueries::DocumentsFolder() {
  QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (docs.isEmpty()) return {};
  if (!QDir().mkpath(docs)) return {};
  return docs;
}

QString LinuxSystemQueries::MountPointOf(const QString& path) {
  if (path.isEmpty()) return {};
  // QStorageInfo needs an existing path, hence the ancestor for a file not yet written.
  const QStorageInfo si(existingAncestor(path));
  return si.isValid() ? si.rootPath() : QString();
}

QString TempFolderFromEnv(SystemQueries& system) {
  QString t = system.Environment("TMP");
  // An unset and an empty variable read alike here, so either passes on to the next source.
  if (t.isEmpty()) t = system.Environment("TEMP");
  if (t.isEmpty()) t = system.SystemTempFolder();
  return t;
}
