// SPDX-License-Identifier: GPL-3.0-or-later
// Runs GoogleTest inside a QApplication on the offscreen platform, with HOME and the XDG folders
// in a fresh temporary folder, so that no test reads or writes the user's own settings.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/TestSupport.h"

int main(int argc, char** argv) {
  QTemporaryDir home;
  const QByteArray h = home.path().toUtf8();
  qputenv("HOME", h);
  qputenv("XDG_CONFIG_HOME", h + "/config");
  qputenv("XDG_DATA_HOME", h + "/data");
  qputenv("XDG_DOCUMENTS_DIR", h + "/Documents");
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The texts as written, with Qt's own in Japanese (はい, いいえ, キャンセル), whatever the
  // locale the tests run in.
  UseLanguages({QStringLiteral("ja")});
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
