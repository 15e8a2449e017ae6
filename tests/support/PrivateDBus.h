// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A dbus-daemon of the test's own, with no services to start on demand; it ends with this object,
// on every path. Tests hand its address to the objects they test, so that nothing is asked of the
// user's session bus.
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/RecordWindow.h"

class PrivateDBus {
 public:
  PrivateDBus() {
    QFile config(dir.filePath(QStringLiteral("bus.conf")));
    EXPECT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(QStringLiteral("<busconfig><type>session</type><listen>unix:dir=%1</listen>"
                                "<auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                                "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>")
                     .arg(dir.path())
                     .toUtf8());
    config.close();
    daemon_.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--nofork"), QStringLiteral("--print-address=1"), QStringLiteral("--config-file=") + config.fileName()});
    EXPECT_TRUE(WaitUntil([&] { return daemon_.canReadLine(); }, 60000)) << daemon_.readAllStandardError().toStdString();
    address = QString::fromUtf8(daemon_.readLine()).trimmed();
  }
  ~PrivateDBus() {
    daemon_.kill();
    daemon_.waitForFinished();
  }

  QTemporaryDir dir;  // the bus's socket and configuration, free for the test's own files
  QString address;

 private:
  QProcess daemon_;
};
