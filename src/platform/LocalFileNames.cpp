// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/LocalFileNames.h"

#include <QFile>
#include <QStringList>
#include <dirent.h>

#include <optional>

namespace {

// U+DC80..U+DCFF: lone low surrogates, which no UTF-8 decodes to.
constexpr char16_t kByteEscape = 0xDC00;

bool IsByteEscape(QChar c) { return c.unicode() >= kByteEscape + 0x80 && c.unicode() <= kByteEscape + 0xFF; }

// The length of the UTF-8 sequence that a byte starts, or 0 when no sequence starts with it.
int SequenceLength(uchar lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// A name in folder that is no UTF-8 but that Qt shows as `shown`, if the folder holds one.
std::optional<QByteArray> UndecodableNameShownAs(const QString& folder, const QString& shown) {
  DIR* dir = ::opendir(QFile::encodeName(folder).constData());
  if (!dir) return std::nullopt;
  const QByteArray exact = QFile::encodeName(shown);
  std::optional<QByteArray> found;
  while (const dirent* entry = ::readdir(dir)) {
    const QByteArray name(entry->d_name);
    if (name != exact && QFile::decodeName(name) == shown) {
      found = name;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

}  // namespace

QString FileNameFromBytes(const QByteArray& bytes) {
  const QString decoded = QFile::decodeName(bytes);
  if (QFile::encodeName(decoded) == bytes) return decoded;
  QString out;
  for (qsizetype i = 0; i < bytes.size();) {
    const int n = SequenceLength(static_cast<uchar>(bytes[i]));
    if (n > 0 && i + n <= bytes.size()) {
      // Qt's decoder checks the rest (continuation bytes, overlong forms, surrogates, range);
      // a sequence it decodes to other bytes is no valid UTF-8.
      const QByteArray sequence = bytes.mid(i, n);
      const QString text = QString::fromUtf8(sequence);
      if (text.toUtf8() == sequence) {
        out += text;
        i += n;
        continue;
      }
    }
    out += QChar(static_cast<char16_t>(kByteEscape + static_cast<uchar>(bytes[i])));
    ++i;
  }
  return out;
}

bool IsExactFileName(const QString& name) { return QFile::decodeName(QFile::encodeName(name)) == name; }

QString PrintableFileName(const QString& name) {
  QString out;
  for (const QChar c : name) {
    if (IsByteEscape(c)) {
      out += QStringLiteral("\\x") + QString::number(c.unicode() - kByteEscape, 16).toUpper();
    } else {
      out += c;
    }
  }
  return out;
}

QString ListedPathAsOnDisk(const QString& path) {
  if (!path.contains(QChar::ReplacementCharacter)) return path;
  const QStringList parts = path.split(QLatin1Char('/'));
  QString out;
  bool exact = true;  // the components so far name folders one can list
  for (qsizetype i = 0; i < parts.size(); ++i) {
    QString part = parts[i];
    if (exact && part.contains(QChar::ReplacementCharacter)) {
      const QString folder = i == 0 ? QStringLiteral(".") : out.isEmpty() ? QStringLiteral("/") : out;
      if (const std::optional<QByteArray> onDisk = UndecodableNameShownAs(folder, part)) {
        part = FileNameFromBytes(*onDisk);
        exact = false;
      }
    }
    if (i > 0) out += QLatin1Char('/');
    out += part;
  }
  return out;
}
