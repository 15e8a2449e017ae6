// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrivateSoundServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

// Runs a PulseAudio daemon whose home, runtime and configuration folders lie in a temporary
// folder, and talks to it through pactl and parec. The constructor prepares the folders and env
// first, starts the daemon, then polls until it answers; ready() tells the outcome. The pactl and
// parec calls use env_, the copy taken once env is complete. The members' order matters: the
// keeper is destroyed first, then the daemon, and the folder they use last.
const QString PrivateSoundServer::kSource = QStringLiteral("vosket_tone.monitor");

PrivateSoundServer::PrivateSoundServer(QProcessEnvironment& env) {
  // A PULSE_SERVER inherited from the user's session would send clients to that server instead of
  // this one.
  env.remove(QStringLiteral("PULSE_SERVER"));
  env.remove(QStringLiteral("PULSE_LATENCY_MSEC"));
  env.insert(QStringLiteral("HOME"), dir_.filePath(QStringLiteral("home")));
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.filePath(QStringLiteral("run")));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.filePath(QStringLiteral("home/.config")));
  QDir().mkpath(dir_.filePath(QStringLiteral("home/.config")));
  QDir().mkpath(dir_.filePath(QStringLiteral("run")));
  QFile::setPermissions(dir_.filePath(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  env_ = env;
  daemon_.p->setProcessEnvironment(env);
  daemon_.p->setStandardOutputFile(QProcess::nullDevice());
  daemon_.p->setStandardErrorFile(dir_.filePath(QStringLiteral("pulse.log")));
  // -n skips the default startup script, so only the modules named here are loaded at startup.
  // --daemonize=no keeps the daemon a direct child, which OwnedProcess needs to be able to end it.
  daemon_.p->start(QStringLiteral("pulseaudio"),
                   {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                    QStringLiteral("--log-target=stderr"), QStringLiteral("--log-level=error"),
                    QStringLiteral("-L"), QStringLiteral("module-native-protocol-unix"),
                    QStringLiteral("-L"), QStringLiteral("module-null-sink sink_name=vosket_tone"),
                    QStringLiteral("-L"), QStringLiteral("module-sine sink=vosket_tone frequency=440")});
  QElapsedTimer t;
  t.start();
  while (!pactl({QStringLiteral("info")}) && t.elapsed() < 10000) QThread::msleep(100);
  // Also the final check: if the daemon never answered within the loop's time, this call fails too
  // and ready_ stays false.
  ready_ = pactl({QStringLiteral("set-default-source"), kSource});
}

QString PrivateSoundServer::address() const {
  // Follows from XDG_RUNTIME_DIR being set to the run folder, below which the daemon puts its
  // socket.
  return QStringLiteral("unix:") + dir_.filePath(QStringLiteral("run/pulse/native"));
}

QByteArray PrivateSoundServer::query(const QStringList& args) const {
  QProcess p;
  p.setProcessEnvironment(env_);
  p.start(QStringLiteral("pactl"), args);
  if (!p.waitForFinished(10000) || p.exitCode() != 0) return {};
  return p.readAllStandardOutput();
}

bool PrivateSoundServer::keepSourceRunning() {
  const QString heard = dir_.filePath(QStringLiteral("keeper.raw"));
  keeper_.p->setProcessEnvironment(env_);
  keeper_.p->setStandardOutputFile(heard);
  keeper_.p->setStandardErrorFile(QProcess::nullDevice());
  keeper_.p->start(QStringLiteral("parec"), {QStringLiteral("--latency-msec=10"), QStringLiteral("--rate=8000"),
                                            QStringLiteral("--channels=1"), QStringLiteral("--format=u8"),
                                            QStringLiteral("-d"), kSource});
  if (!keeper_.p->waitForStarted(10000)) return false;
  QElapsedTimer t;
  t.start();
  // 8000 samples a second of one byte on one channel make 16000 bytes in 2 s. The loop also ends
  // when parec exits or after 120 s, so the size is checked again below.
  while (QFileInfo(heard).size() < 16000 && keeper_.p->state() == QProcess::Running && t.elapsed() < 120000)
    QThread::msleep(50);
  return QFileInfo(heard).size() >= 16000;
}

bool PrivateSoundServer::pactl(const QStringList& args) const {
  QProcess p;
  p.setProcessEnvironment(env_);
  p.setStandardOutputFile(QProcess::nullDevice());
  p.setStandardErrorFile(QProcess::nullDevice());
  p.start(QStringLiteral("pactl"), args);
  return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}
