// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Languages.h"

// Returns at the first match, with "-" turned into "_" beforehand, so "ja-JP" yields "ja" without
// `available` being asked.
QString ChooseLanguage(const QStringList& languages, const std::function<bool(const QString&)>& available) {
  const QString japanese = QStringLiteral("ja");
  for (QString language : languages) {
    language.replace(u'-', u'_');
    const QString base = language.section(u'_', 0, 0);
    if (base == japanese) return japanese;
    if (available(language)) return language;
    // A bare "en" was already asked about above.
    if (base != language && available(base)) return base;
  }
  return japanese;
}
