// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordingRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <cstdio>

// Starts the program and parec side by side as clients of one private sound server, which has
// already edited env_ by the time both processes receive it. ready() turns true only when the
// server, the settings file and both processes have come up. A caller then uses settle() before
// measuring and programEndedWell() at the end. The processes are declared after the server, so
// they are ended before it.
RecordingRun::RecordingRun(const char* name, int recordSeconds, const QByteArray& settings)
    : name_(name), env_(QProcessEnvironment::systemEnvironment()),
      server_(std::make_unique<PrivateSoundServer>(env_)) {
  if (!server_->ready()) {
    std::fprintf(stderr, "%s: the private sound server did not start\n", name);
    return;
  }
  // A platform already chosen in the environment is kept.
  if (!env_.contains(QStringLiteral("QT_QPA_PLATFORM"))) env_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  const QString work = server_->dir();
  env_.insert(QStringLiteral("TMP"), work);
  if (!settings.isEmpty()) {
    // The server's constructor set XDG_CONFIG_HOME to its own folder, so the user's settings are
    // neither read nor overwritten here.
    const QString config = env_.value(QStringLiteral("XDG_CONFIG_HOME")) + QStringLiteral("/vosket");
    QDir().mkpath(config);
    QFile ini(config + QStringLiteral("/vosket.ini"));
    if (!ini.open(QIODevice::WriteOnly) || ini.write(settings) != settings.size()) {
      std::fprintf(stderr, "%s: the settings file could not be written\n", name);
      return;
    }
  }
  vosket_.p->setProcessEnvironment(env_);
  vosket_.p->setProcessChannelMode(QProcess::ForwardedChannels);
  vosket_.p->start(QCoreApplication::applicationDirPath() + QStringLiteral("/../vosket"),
                   {QStringLiteral("/REC"), QStringLiteral("/T"), QString::number(recordSeconds),
                    QDir(work).filePath(QStringLiteral("vosket.wav")), QStringLiteral("/CLOSE")});
  parec_.p->setProcessEnvironment(env_);
  parec_.p->setProcessChannelMode(QProcess::ForwardedChannels);
  // parec gets no time limit, unlike the program with /T; it records until its OwnedProcess ends
  // it.
  parec_.p->start(QStringLiteral("parec"),
                  {QStringLiteral("-d"), PrivateSoundServer::kSource, QStringLiteral("--latency-msec=20"),
                   QStringLiteral("--rate=%1").arg(kRecordingRate), QStringLiteral("--format=s16le"),
                   QStringLiteral("--channels=%1").arg(kRecordingChannels), QStringLiteral("--file-format=wav"),
                   QDir(work).filePath(QStringLiteral("parec.wav"))});
  // Both are launched before either is waited for, so that they begin close together.
  if (!vosket_.p->waitForStarted(10000) || !parec_.p->waitForStarted(10000)) {
    std::fprintf(stderr, "%s: the program or parec did not start\n", name);
    return;
  }
  ready_ = true;
}

void RecordingRun::settle() {
  QThread::sleep(kSettleSeconds);
  const QByteArray outputs = server_->query({QStringLiteral("list"), QStringLiteral("source-outputs")});
  // A mismatch is only reported; the run goes on and ready() does not change.
  if (!outputs.contains("application.name = \"Vosket\"") || outputs.contains("ALSA plug-in"))
    std::fprintf(stderr, "%s: the program's recording stream is not its own libpulse client\n", name_);
}

bool RecordingRun::programEndedWell() {
  // The 30 s count from this call, not from the start of the recording, so call it when the
  // recording time is nearly over.
  return vosket_.p->waitForFinished(30000) && vosket_.p->exitCode() == 0;
}
