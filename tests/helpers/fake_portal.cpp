// SPDX-License-Identifier: GPL-3.0-or-later
// fake_portal LOG [--logind] [--hold-answers]: a stand-in for the desktop's inhibit services on the
// session bus that DBUS_SESSION_BUS_ADDRESS names, for the tests of the sleep inhibitor.
// By default it owns org.freedesktop.portal.Desktop and implements org.freedesktop.portal.Inhibit
// at /org/freedesktop/portal/desktop, with a Request object per inhibit whose Close ends it; with
// --logind it owns org.freedesktop.login1 instead and implements the Manager's Inhibit, handing out
// a pipe whose closing ends it. With --hold-answers the Inhibit calls are answered only when the
// test calls org.vosket.FakePortal.AnswerAll on /fake.
//
// Every event is one line of LOG, written as it happens: "ready" once the name is owned, then
//   inhibit flags=F reason=R handle=H     close handle=H
//   logind what=W who=O why=Y mode=M      logind-released
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QFile>
#include <QList>
#include <QSocketNotifier>
#include <QVariantMap>
#include <cstdio>

namespace {
QFile logFile;

void Log(const QString& line) {
  logFile.write((line + QLatin1Char('\n')).toUtf8());
  logFile.flush();
}

class Request final : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Request")
 public:
  explicit Request(QString path, QObject* parent) : QObject(parent), path_(std::move(path)) {}
 public slots:
  void Close() {
    Log(QStringLiteral("close handle=%1").arg(path_));
    QDBusConnection::sessionBus().unregisterObject(path_);
    deleteLater();
  }

 private:
  QString path_;
};

// Replies to the calls held back, for --hold-answers.
class Held final : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.vosket.FakePortal")
 public:
  QList<QDBusMessage> replies;
 public slots:
  void AnswerAll() {
    for (const QDBusMessage& reply : replies) QDBusConnection::sessionBus().send(reply);
    replies.clear();
  }
};

class Portal final : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Inhibit")
 public:
  explicit Portal(Held* held) : held_(held) {}
 public slots:
  QDBusObjectPath Inhibit(const QString&, uint flags, const QVariantMap& options) {
    // The request's path as the portal makes it: the sender's unique name without its colon, dots
    // as underscores, and the caller's token.
    QString sender = message().service().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    const QString path = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                             .arg(sender, options.value(QStringLiteral("handle_token")).toString());
    QDBusConnection::sessionBus().registerObject(path, new Request(path, this), QDBusConnection::ExportAllSlots);
    Log(QStringLiteral("inhibit flags=%1 reason=%2 handle=%3")
            .arg(QString::number(flags), options.value(QStringLiteral("reason")).toString(), path));
    if (held_) {
      setDelayedReply(true);
      held_->replies.append(message().createReply(QVariant::fromValue(QDBusObjectPath(path))));
    }
    return QDBusObjectPath(path);
  }

 private:
  Held* held_;
};

class Logind final : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
 public:
  explicit Logind(Held* held) : held_(held) {}
 public slots:
  QDBusUnixFileDescriptor Inhibit(const QString& what, const QString& who, const QString& why, const QString& mode) {
    Log(QStringLiteral("logind what=%1 who=%2 why=%3 mode=%4").arg(what, who, why, mode));
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return {};
    // The read end sees the end of the file once the caller has closed its copy of the write end.
    auto* notifier = new QSocketNotifier(ends[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [notifier, fd = ends[0]] {
      char byte;
      if (::read(fd, &byte, 1) > 0) return;
      Log(QStringLiteral("logind-released"));
      notifier->setEnabled(false);
      ::close(fd);
    });
    const QDBusUnixFileDescriptor lock(ends[1]);  // a copy: the one here is closed at once
    ::close(ends[1]);
    if (held_) {
      setDelayedReply(true);
      held_->replies.append(message().createReply(QVariant::fromValue(lock)));
    }
    return lock;
  }

 private:
  Held* held_;
};
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  if (args.isEmpty()) {
    std::fprintf(stderr, "usage: fake_portal LOG [--logind] [--hold-answers]\n");
    return 2;
  }
  logFile.setFileName(args.first());
  if (!logFile.open(QIODevice::WriteOnly | QIODevice::Append)) return 1;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    std::fprintf(stderr, "fake_portal: no session bus\n");
    return 1;
  }
  Held* held = args.contains(QStringLiteral("--hold-answers")) ? new Held : nullptr;
  if (held) bus.registerObject(QStringLiteral("/fake"), held, QDBusConnection::ExportAllSlots);
  const bool logind = args.contains(QStringLiteral("--logind"));
  QObject* service = logind ? static_cast<QObject*>(new Logind(held)) : new Portal(held);
  if (!bus.registerObject(logind ? QStringLiteral("/org/freedesktop/login1") : QStringLiteral("/org/freedesktop/portal/desktop"),
                          service, QDBusConnection::ExportAllSlots) ||
      !bus.registerService(logind ? QStringLiteral("org.freedesktop.login1") : QStringLiteral("org.freedesktop.portal.Desktop"))) {
    std::fprintf(stderr, "fake_portal: cannot take the name\n");
    return 1;
  }
  Log(QStringLiteral("ready"));
  return QCoreApplication::exec();
}

#include "fake_portal.moc"
