// SPDX-License-Identifier: GPL-3.0-or-later
// The program's texts are shown in the first of the user's languages that is Japanese, the texts'
// own, or has a translation in the first translations folder holding one; Qt's own texts follow
// the same language. data/translations holds a one-message English translation (vosket_en.ts,
// compiled by lrelease into vosket_en.qm).
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTranslator>
#include <gtest/gtest.h>

#include "app/ProgramTranslation.h"

namespace {

// What the translators installed make of the text, in the order Qt asks them (the last first).
QString Translated(const QList<QTranslator*>& installed, const char* context, const char* source) {
  for (auto it = installed.rbegin(); it != installed.rend(); ++it) {
    const QString text = (*it)->translate(context, source);
    if (!text.isEmpty()) return text;
  }
  return QString::fromUtf8(source);
}

}  // namespace

TEST(ProgramTranslation, ChoosesTheFirstLanguageThatIsJapaneseOrHasATranslation) {
  const char* const source = "複製するファイルが開かれていません。";
  const QString english = QStringLiteral("No file is open to duplicate.");
  const QString withTranslation = QStringLiteral(QT_TESTCASE_SOURCEDIR "/app/data");
  QTemporaryDir empty;
  const struct {
    const char* what;
    QStringList languages;
    QStringList folders;
    QString shown;
    QString qtCancel;  // Qt's own text for its Cancel buttons
  } cases[] = {
      {"English, found in the second folder", {"en-US"}, {empty.path(), withTranslation}, english, "Cancel"},
      {"English through its language without the country", {"en_GB"}, {withTranslation}, english, "Cancel"},
      {"Japanese: the texts as written, Qt's in Japanese", {"ja-JP"}, {withTranslation}, source, "キャンセル"},
      {"Japanese wanted before English", {"ja", "en-US"}, {withTranslation}, source, "キャンセル"},
      {"no German translation: the next language", {"de-DE", "en-US"}, {withTranslation}, english, "Cancel"},
      {"no translation at all: Japanese", {"de-DE"}, {withTranslation}, source, "キャンセル"},
      {"no translations folder", {"en-US"}, {empty.path()}, source, "キャンセル"},
      {"the C locale", {"C"}, {withTranslation}, source, "キャンセル"},
  };
  for (const auto& c : cases) {
    const QList<QTranslator*> installed = InstallProgramTranslation(c.folders, c.languages);
    EXPECT_EQ(Translated(installed, "Duplicate", source), c.shown) << c.what;
    EXPECT_EQ(Translated(installed, "QPlatformTheme", "Cancel"), c.qtCancel) << c.what;
    for (QTranslator* translator : installed) {
      QCoreApplication::removeTranslator(translator);
      delete translator;
    }
  }
}

// --help is printed before any window, in the locale's language.
TEST(ProgramTranslation, TheUsageIsPrintedInTheLocalesLanguage) {
  const struct {
    const char* lang;
    const char* starts;
  } cases[] = {
      {"en_US.UTF-8", "Usage: vosket [/PLAY | /REC [/START time]"},
      {"ja_JP.UTF-8", "使い方: vosket [/PLAY | /REC [/START 日時]"},
  };
  for (const auto& c : cases) {
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) env.remove(QLatin1String(name));
    env.insert(QStringLiteral("LANG"), QLatin1String(c.lang));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(VOSKET_PROGRAM), {QStringLiteral("--help")});
    ASSERT_TRUE(program.waitForFinished(60000)) << c.lang;
    EXPECT_TRUE(QString::fromUtf8(program.readAllStandardOutput()).startsWith(QString::fromUtf8(c.starts))) << c.lang;
  }
}
