// SPDX-License-Identifier: GPL-3.0-or-later
// Every Japanese text of the program's sources is the argument of tr(), QCoreApplication::translate()
// or their no-op markers, so that a translation reaches it; the few literals that must stay as they
// are stand in the allowlist below with the reason why.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

struct Literal {
  qsizetype start;  // of its first quote (or prefix) in the stripped text
  int line;
  QString text;
};

// The source with its comments blanked and its string literals listed (the adjacent pieces of one
// literal joined). Line breaks stay, so that lines are counted in the stripped text.
struct Scanned {
  QString code;
  std::vector<Literal> literals;
};

bool IsJapanese(char16_t c) {
  return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
         (c >= 0xFF00 && c <= 0xFFEF);
}

Scanned Scan(const QString& source) {
  Scanned s;
  s.code = source;
  QString& code = s.code;
  int line = 1;
  qsizetype lastEnd = -1;  // end of the last literal, to join adjacent pieces
  for (qsizetype i = 0; i < code.size(); ++i) {
    const QChar c = code[i];
    if (c == u'\n') {
      ++line;
    } else if (c == u'/' && i + 1 < code.size() && code[i + 1] == u'/') {
      while (i < code.size() && code[i] != u'\n') code[i++] = u' ';
      --i;
    } else if (c == u'/' && i + 1 < code.size() && code[i + 1] == u'*') {
      for (; i < code.size() && !(code[i] == u'*' && i + 1 < code.size() && code[i + 1] == u'/'); ++i) {
        if (code[i] == u'\n') ++line;
        else code[i] = u' ';
      }
      if (i < code.size()) code[i] = code[i + 1] = u' ';
      ++i;
    } else if (c == u'\'') {
      for (++i; i < code.size() && code[i] != u'\''; ++i) {
        if (code[i] == u'\\') ++i;
      }
    } else if (c == u'"') {
      const bool raw = i > 0 && code[i - 1] == u'R';
      QString text;
      const int startLine = line;
      const qsizetype start = i;
      if (raw) {
        const qsizetype open = code.indexOf(u'(', i);
        const QString close = u')' + code.mid(i + 1, open - i - 1) + u'"';
        const qsizetype end = code.indexOf(close, open);
        text = code.mid(open + 1, end - open - 1);
        line += static_cast<int>(text.count(u'\n'));
        i = end + close.size() - 1;
      } else {
        for (++i; i < code.size() && code[i] != u'"'; ++i) {
          if (code[i] == u'\\') text += code[i++];
          text += code[i];
        }
      }
      const bool adjacent = lastEnd >= 0 && !s.literals.empty() && code.mid(lastEnd, start - lastEnd).trimmed().isEmpty();
      if (adjacent) s.literals.back().text += text;
      else s.literals.push_back({start, startLine, text});
      lastEnd = i + 1;
    }
  }
  return s;
}

// What may stand before a translated text: tr( or QT_TR_NOOP(, and translate( or
// QT_TRANSLATE_NOOP( after a literal context.
const QRegularExpression kTranslated(QStringLiteral(
    R"((\btr|\bQT_TR_NOOP|\btranslate|\bQT_TRANSLATE_NOOP)\s*\(\s*("[^"]*"\s*,\s*)?(u8R|uR|UR|LR|R|u8|u|U|L)?$)"));

bool Translated(const QString& code, const Literal& literal) {
  const QString before = code.mid(std::max<qsizetype>(0, literal.start - 200), std::min<qsizetype>(200, literal.start));
  const QRegularExpressionMatch m = kTranslated.match(before);
  if (!m.hasMatch()) return false;
  // translate( and QT_TRANSLATE_NOOP( take the context first: the text is the literal after it.
  const bool takesContext = m.captured(1) == QLatin1String("translate") || m.captured(1) == QLatin1String("QT_TRANSLATE_NOOP");
  return takesContext == !m.captured(2).isEmpty();
}

// Japanese literals that stay untranslated, by file and text.
struct Allowed {
  const char* file;
  const char* text;
};
const Allowed kAllowed[] = {
    // The file toolbar's keys, which name the buttons to the program; their tooltips are translated.
    {"ui/Toolbars.cpp", "新規作成"},
    {"ui/Toolbars.cpp", "開く"},
    {"ui/Toolbars.cpp", "上書き保存"},
    {"ui/Toolbars.cpp", "プロパティ"},
    {"ui/Toolbars.cpp", "複製"},
    {"ui/Toolbars.cpp", "オーディオプロパティ"},
    {"ui/Toolbars.cpp", "ヘルプ"},
    // A font family's name, which fontconfig looks up.
    {"ui/AboutDialog.cpp", "ＭＳ Ｐゴシック"},
};

bool IsAllowed(const QString& file, const QString& text) {
  for (const Allowed& a : kAllowed) {
    if (file == QLatin1String(a.file) && text == QString::fromUtf8(a.text)) return true;
  }
  return false;
}

}  // namespace

TEST(TranslatableTexts, ScanFindsLiteralsOutsideCommentsAndJoinsPieces) {
  const Scanned s = Scan(QStringLiteral("// \"コメント\"\nf(tr(\"一\" \"二\"), QStringLiteral(\"三\")); /* \"四\" */ '\"';\n"
                                        "QCoreApplication::translate(\"C\", u8\"五\"); QT_TR_NOOP(\"六\"); translate(\"七\");"));
  std::vector<std::pair<QString, bool>> found;
  for (const Literal& l : s.literals) found.emplace_back(l.text, Translated(s.code, l));
  const std::vector<std::pair<QString, bool>> expected = {
      {"一二", true}, {"三", false}, {"C", false}, {"五", true}, {"六", true}, {"七", false}};
  EXPECT_EQ(found, expected);
  EXPECT_EQ(s.literals[1].line, 2);
}

TEST(TranslatableTexts, EveryJapaneseLiteralGoesThroughTheTranslation) {
  const QString root = QStringLiteral(VOSKET_SOURCE_DIR);
  QStringList untranslated;
  int files = 0;
  QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QString file = path.mid(root.size() + 1);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    ++files;
    const Scanned s = Scan(QString::fromUtf8(f.readAll()));
    for (const Literal& l : s.literals) {
      if (!std::any_of(l.text.begin(), l.text.end(), [](QChar c) { return IsJapanese(c.unicode()); })) continue;
      if (Translated(s.code, l) || IsAllowed(file, l.text)) continue;
      untranslated << QStringLiteral("%1:%2: %3").arg(file).arg(l.line).arg(l.text);
    }
  }
  EXPECT_GT(files, 100) << "no sources under " << root.toStdString();
  EXPECT_TRUE(untranslated.isEmpty()) << "not through tr() or translate():\n"
                                      << untranslated.join(u'\n').toStdString();
}
