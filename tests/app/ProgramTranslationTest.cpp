// SPDX-License-Identifier: GPL-3.0-or-later
// The translation for the system's language is loaded from the first translations folder that has
// one, and none for Japanese, the texts' own language. data/translations holds a one-message
// English translation (vosket_en.ts, compiled by lrelease into vosket_en.qm).
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTranslator>
#include <gtest/gtest.h>

#include "app/ProgramTranslation.h"

TEST(ProgramTranslation, LoadsTheLanguagesTranslationFromTheFirstFolderThatHasOne) {
  const QString source = QStringLiteral("複製するファイルが開かれていません。");
  const QString withTranslation = QStringLiteral(QT_TESTCASE_SOURCEDIR "/app/data");
  QTemporaryDir empty;
  const struct {
    const char* what;
    const char* locale;
    QStringList folders;
    QString shown;
  } cases[] = {
      {"English, found in the second folder", "en_US", {empty.path(), withTranslation}, "No file is open to duplicate."},
      {"Japanese: the texts as written", "ja_JP", {withTranslation}, source},
      {"no translation for German", "de_DE", {empty.path(), withTranslation}, source},
      {"no translations folder at all", "en_US", {empty.path()}, source},
  };
  for (const auto& c : cases) {
    QTranslator* installed = InstallProgramTranslation(c.folders, QLocale(QString::fromLatin1(c.locale)));
    EXPECT_EQ(QCoreApplication::translate("Duplicate", "複製するファイルが開かれていません。"), c.shown) << c.what;
    EXPECT_EQ(installed != nullptr, c.shown != source) << c.what;
    if (installed) {
      QCoreApplication::removeTranslator(installed);
      delete installed;
    }
  }
}
