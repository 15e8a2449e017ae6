// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the settings file: the input is the whole file, read back the way the
// start-up reads it. Checks what the start-up relies on: every number is absent (0) or within its
// field, and a restored placement is never below the design size and ends on the screen.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

#include "context/Numbers.h"
#include "context/Settings.h"
#include "platform/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static QTemporaryDir dir;
  static IniSettingsStore store(dir.path());
  QFile file(store.filePath(settings::kApp));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
  file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
  file.close();

  const struct { const QString& key; int64_t min, max; } fields[] = {
      {settings::kFrequency, 1, INT32_MAX}, {settings::kBitsPerSample, 1, INT16_MAX},
      {settings::kChannel, 1, INT16_MAX},   {settings::kInterval, 0, 65000},
      {settings::kRecTimer, 0, INT32_MAX},
  };
  for (const auto& f : fields) {
    const int64_t v = StoredWholeNumber(store, f.key, f.min, f.max);
    if (v != 0 && (v < f.min || v > f.max)) std::abort();
  }

  const double screenW = 28800, screenH = 16200;
  const Placement p = RestorePlacement(store, settings::PlacementSection("frmMain"), {0, 0, 5490, 2625},
                                       5490, 2625, screenW, screenH);
  if (!(p.width >= 5490) || !(p.height >= 2625)) std::abort();
  if (p.top + p.height > screenH + 0.5 && p.top > 0) std::abort();
  if (p.left + p.width > screenW + 0.5 && p.left > 0) std::abort();
  (void)LeadingNumber(QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), true);
  return 0;
}
