// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for a take's side file, which any process of the user's may have written into
// the temporary folder: the input is the whole file, read the way the search for lost takes reads
// it. Checks that what reads as a side file is written back and read again unchanged.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "engine/TakeInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static QTemporaryDir dir;
  const QString take = QDir(dir.path()).filePath(QStringLiteral("~MCI0000.TMP"));
  QFile file(TakeInfoPath(take));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
  file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
  file.close();
  const std::optional<TakeInfo> info = ReadTakeInfo(take);
  if (!info) return 0;
  const QString again = QDir(dir.path()).filePath(QStringLiteral("~MCI0001.TMP"));
  RemoveTakeInfo(again);
  if (!WriteTakeInfo(again, *info)) return 0;
  const std::optional<TakeInfo> back = ReadTakeInfo(again);
  if (!back || back->owner != info->owner || back->recording != info->recording || back->piece != info->piece ||
      back->target != info->target)
    std::abort();
  return 0;
}
