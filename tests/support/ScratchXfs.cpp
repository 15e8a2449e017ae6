// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScratchXfs.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace {
// Runs a program to its end; the empty string, or what went wrong.
QString Run(const QString& program, const QStringList& args, QByteArray* output = nullptr) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(program, args);
  if (!p.waitForStarted() || !p.waitForFinished(120000)) return program + QStringLiteral(" did not run");
  const QByteArray out = p.readAll();
  if (output) *output = out;
  if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    return program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(out).trimmed();
  return {};
}
}  // namespace

ScratchXfs::ScratchXfs(const QString& folder, qint64 imageMib)
    : work_(std::make_unique<QTemporaryDir>(QDir(folder).filePath(QStringLiteral("vosket-xfs-XXXXXX")))) {
  if (::geteuid() != 0) {
    failure_ = QStringLiteral("not root");
    return;
  }
  if (QStandardPaths::findExecutable(QStringLiteral("mkfs.xfs")).isEmpty() &&
      QStandardPaths::findExecutable(QStringLiteral("mkfs.xfs"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")}).isEmpty()) {
    failure_ = QStringLiteral("no mkfs.xfs");
    return;
  }
  if (!work_->isValid() || !QDir(work_->path()).mkdir(QStringLiteral("mnt"))) {
    failure_ = QStringLiteral("no temporary folder in ") + folder;
    return;
  }
  const QString image = work_->filePath(QStringLiteral("xfs.img"));
  QFile f(image);
  if (!f.open(QIODevice::WriteOnly) || !f.resize(imageMib << 20)) {
    failure_ = QStringLiteral("no image file in ") + folder;
    return;
  }
  f.close();
  failure_ = Run(QStringLiteral("mkfs.xfs"), {QStringLiteral("-q"), QStringLiteral("-m"), QStringLiteral("reflink=1"),
                                              QStringLiteral("-f"), image});
  if (failure_.isEmpty())
    failure_ = Run(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("loop"), image, path()});
  mounted_ = failure_.isEmpty();
}

ScratchXfs::~ScratchXfs() {
  // A file system still busy is detached lazily, so that the image can go at once.
  if (mounted_ && !Run(QStringLiteral("umount"), {path()}).isEmpty())
    Run(QStringLiteral("umount"), {QStringLiteral("-l"), path()});
  // "mount -o loop" lets its loop device go with the unmount; any still on the image is let go here.
  const QString image = work_->filePath(QStringLiteral("xfs.img"));
  QByteArray devices;
  if (QFile::exists(image) && Run(QStringLiteral("losetup"), {QStringLiteral("-j"), image}, &devices).isEmpty()) {
    for (const QByteArray& line : devices.split('\n')) {
      const qsizetype colon = line.indexOf(':');
      if (colon > 0) Run(QStringLiteral("losetup"), {QStringLiteral("-d"), QString::fromLocal8Bit(line.left(colon))});
    }
  }
  work_.reset();  // removes the image and the mount point
}

QString ScratchXfs::path() const { return work_->filePath(QStringLiteral("mnt")); }
