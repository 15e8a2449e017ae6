// SPDX-License-Identifier: GPL-3.0-or-later
#include "context/SystemHelpers.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "context/ProgramState.h"
#include "platform/FileSystem.h"
#include "platform/SystemQueries.h"

// Turns the platform's answers about disks and folders into values and display text. Free bytes
// travel as fixed point from the query to the size text or to the recordable time, which
// SecondsToText spells out. When the platform gives no figure, free space counts as 0.
FixedPoint GetFreeBytes(SystemQueries& system, const QString& path) {
  const std::optional<qint64> free = system.FreeBytesAvailable(path);
  return free ? *free * kFixedScale : 0;
}

QString FreeSpaceText(FixedPoint freeBytes) {
  // bytes x 10 / 1 MiB with the fraction cut, then shown in tenths.
  const int64_t tenths = (freeBytes / kFixedScale) * 10 / 1048576;
  // 1,600,000 bytes make 15 tenths, shown as "1.5 MB"; a whole number drops its decimal, as in "2
  // MB".
  QString text = QString::number(tenths / 10);
  if (tenths % 10 != 0) text += '.' + QString::number(tenths % 10);
  return text + QStringLiteral(" MB");
}

QString FreeSpaceText(SystemQueries& system, const QString& path) {
  return FreeSpaceText(GetFreeBytes(system, path));
}

FixedPoint RecordableSeconds(FixedPoint freeBytes, int channels, int samplesPerSec, int bitsPerSample) {
  // Widened before multiplying, so that the product does not overflow an int.
  const int64_t bitsPerSecond = int64_t{channels} * samplesPerSec * bitsPerSample;
  // Keeps a format with a zero field from dividing by zero.
  if (bitsPerSecond <= 0) return 0;
  const double bytesPerSecond = static_cast<double>(bitsPerSecond) / 8.0;
  // 1,764,000 free bytes at 2 channels, 44100 Hz and 16 bits, 176,400 bytes a second, give 10
  // seconds, held as 100000.
  return ToFixed(FromFixed(freeBytes) / bytesPerSecond);
}

QString SecondsToText(FixedPoint seconds) {
  int64_t n = RoundHalfEven(FromFixed(seconds));
  if (n < 0) n = 0;
  // 3725 seconds split into 1 hour, 2 minutes and 5 seconds; zero parts are left out, so a total
  // of 0 gives empty text.
  const int64_t days = n / 86400, hours = (n % 86400) / 3600, minutes = (n % 3600) / 60,
                secs = n % 60;
  QString text;
  if (days) text += QCoreApplication::translate("SystemHelpers", "%1日").arg(days);
  if (hours) text += QCoreApplication::translate("SystemHelpers", "%1時間").arg(hours);
  if (minutes) text += QCoreApplication::translate("SystemHelpers", "%1分").arg(minutes);
  if (secs) text += QCoreApplication::translate("SystemHelpers", "%1秒").arg(secs);
  return text;
}

QString GetTempDrive(SystemQueries& system) { return system.MountPointOf(TempFolderFromEnv(system)); }

QString SystemTempFolderWithSeparator(SystemQueries& system) {
  QString t = system.SystemTempFolder();
  if (!t.endsWith('/')) t += '/';
  return t;
}

QString MyDocumentsPath(SystemQueries& system) { return system.DocumentsFolder(); }

QString FolderOf(FileSystem& fs, const QString& path) {
  return QFileInfo(fs.AbsolutePath(path)).absolutePath();
}

