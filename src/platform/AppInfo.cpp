// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/AppInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "BuildInfo.h"

// Answers the program's questions about itself from three sources: fixed names, constants from
// BuildInfo.h read as UTF-8, and paths that Qt works out at run time. Nothing is cached, so each
// call builds its result anew.
QString BuildAppInfo::ProductName() const { return QStringLiteral("Vosket"); }
QString BuildAppInfo::Title() const { return QStringLiteral("VOSKET"); }
QString BuildAppInfo::FileDescription() const { return QStringLiteral("VOSKET"); }
QString BuildAppInfo::CompanyName() const { return QString::fromUtf8(buildinfo::kCompany); }
QString BuildAppInfo::Comments() const { return {}; }
int BuildAppInfo::VersionMajor() const { return buildinfo::kVersionMajor; }
int BuildAppInfo::VersionMinor() const { return buildinfo::kVersionMinor; }
int BuildAppInfo::VersionRevision() const { return buildinfo::kVersionRevision; }
QString BuildAppInfo::SupportEmail() const { return QString::fromUtf8(buildinfo::kSupportEmail); }
QString BuildAppInfo::HelpDownloadUrl() const {
  return QString::fromUtf8(buildinfo::kHelpDownloadUrl);
}

QString BuildAppInfo::ExeBaseName() const {
  const QString path = QCoreApplication::applicationFilePath();
  // Only the last extension is dropped: "/opt/vosket-1.2.bin" gives "vosket-1.2". Qt returns an
  // empty path while no application object exists, hence the fixed name.
  return path.isEmpty() ? QStringLiteral("vosket") : QFileInfo(path).completeBaseName();
}

QString BuildAppInfo::ProgramFolder() const { return QCoreApplication::applicationDirPath(); }

QString BuildAppInfo::UserDataFolder() const {
  // The generic location leaves out Qt's application and organization names, so changing those
  // does not move the user's data.
  const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                      QStringLiteral("/vosket");
  // Creates missing parent folders too, and does nothing when the folder already exists.
  QDir().mkpath(dir);
  return dir;
}

QString BuildAppInfo::InstalledDataFolder() const {
  return QString::fromUtf8(buildinfo::kInstallDataDir);
}
