// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The child process of the kill tests (tests/helpers/device_kill_child): where it is, what it
// reports on its standard output, and killing it without any chance to clean up.
#include <signal.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QString>

inline QString Child() { return QCoreApplication::applicationDirPath() + QStringLiteral("/device_kill_child"); }

// Starts the child recording into file, its takes in the temporary folder tmp.
inline void StartRecordingChild(QProcess& child, const QString& tmp, const QString& file) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("TMP"), tmp);
  child.setProcessEnvironment(env);
  child.start(Child(), {QStringLiteral("record"), file});
}

// Reads the child's lines until one starts with prefix; returns the rest of that line.
inline QString WaitForLine(QProcess& p, const QString& prefix, int timeoutMs = 10000) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < timeoutMs) {
    while (p.canReadLine()) {
      const QString line = QString::fromUtf8(p.readLine()).trimmed();
      if (line.startsWith(prefix)) return line.mid(prefix.size());
    }
    if (!p.waitForReadyRead(100) && p.state() != QProcess::Running) break;
  }
  return QStringLiteral("<none>");
}

// Waits until a recording child reports at least ms recorded; what it reported last, or -1 when
// it stopped reporting.
inline qint64 WaitUntilRecorded(QProcess& child, qint64 ms) {
  qint64 recorded = 0;
  while (recorded < ms) {
    const QString line = WaitForLine(child, QStringLiteral("recorded "));
    if (line == QStringLiteral("<none>")) return -1;
    recorded = line.toLongLong();
  }
  return recorded;
}

inline void Kill(QProcess& p) {
  ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
  p.waitForFinished(5000);
}
