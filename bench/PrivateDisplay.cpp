// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrivateDisplay.h"

#include <QByteArray>
#include <QProcess>
#include <cstdio>

// Starts an Xvfb server, waits for the display number it reports, and points env at that display,
// or at Qt's offscreen platform when no number comes.
PrivateDisplay::PrivateDisplay(QProcessEnvironment& env) {
  QProcess& server = *server_.p;
  server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  // -displayfd 1: the server writes its display number on its standard output once it accepts
  // connections.
  server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                                        QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                                        QStringLiteral("1280x1024x24")});
  // The number may arrive in pieces, so this waits for a whole line. Each wait has its own 10 s
  // limit, and a wait that fails, as when the server ends, leaves the loop.
  while (server.waitForReadyRead(10000) && !server.canReadLine()) {
  }
  const QByteArray number = server.readLine().trimmed();
  if (number.isEmpty()) {
    std::fprintf(stderr, "no Xvfb (%s); the windows are shown on Qt's offscreen platform\n",
                 qPrintable(server.errorString()));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return;
  }
  env.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + QString::fromLatin1(number));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  real_ = true;
}
