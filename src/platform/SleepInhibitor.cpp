// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SleepInhibitor.h"
#include "platform/SessionBus.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>
#include <QVariantMap>

namespace {
const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kPortalInhibit = QStringLiteral("org.freedesktop.portal.Inhibit");
const QString kPortalRequest = QStringLiteral("org.freedesktop.portal.Request");
const QString kLogindService = QStringLiteral("org.freedesktop.login1");
const QString kLogindPath = QStringLiteral("/org/freedesktop/login1");
const QString kLogindManager = QStringLiteral("org.freedesktop.login1.Manager");
// The portal's flags: suspend (4) and idle (8).
constexpr uint kSuspendAndIdle = 4 | 8;
// A release at the end of the run waits this long at most for the portal to take its Close.
constexpr int kCloseAtExitMs = 1000;

// The name of this object's own connection to a bus given by address.
QString ConnectionName(const void* owner, const char* which) {
  return QStringLiteral("vosket-sleep-%1-%2").arg(QLatin1String(which)).arg(reinterpret_cast<quintptr>(owner));
}

// That connection (made on first use), else the standard bus's.
QDBusConnection Bus(const QString& address, QDBusConnection::BusType standard, const void* owner, const char* which) {
  if (address.isEmpty()) return standard == QDBusConnection::SessionBus ? QDBusConnection::sessionBus() : QDBusConnection::systemBus();
  return QDBusConnection::connectToBus(address, ConnectionName(owner, which));
}

QDBusMessage CloseRequest(const QString& request) {
  return QDBusMessage::createMethodCall(kPortalService, request, kPortalRequest, QStringLiteral("Close"));
}
}  // namespace

DBusSleepInhibitor::DBusSleepInhibitor(QString sessionAddress, QString systemAddress)
    : sessionAddress_(std::move(sessionAddress)), systemAddress_(std::move(systemAddress)) {}

DBusSleepInhibitor::~DBusSleepInhibitor() {
  // The program ends: the Close must leave before the connection goes, so it is waited for here
  // (briefly). An inhibit still being asked for ends with the connection.
  if (!portalRequest_.isEmpty()) {
    Bus(sessionAddress_, QDBusConnection::SessionBus, this, "session").call(CloseRequest(portalRequest_), QDBus::Block, kCloseAtExitMs);
    portalRequest_.clear();
  }
  letGo();
  QDBusConnection::disconnectFromBus(ConnectionName(this, "session"));
  QDBusConnection::disconnectFromBus(ConnectionName(this, "system"));
}

void DBusSleepInhibitor::hold(const QString& reason) {
  if (wanted_) return;
  wanted_ = true;
  reason_ = reason;
  // While an answer is awaited (a release came before it), that answer is kept instead.
  if (!asking_ && portalRequest_.isEmpty() && logindLock_ < 0) askPortal();
}

void DBusSleepInhibitor::release() {
  wanted_ = false;
  if (!asking_) letGo();
}

void DBusSleepInhibitor::askPortal() {
  if (sessionAddress_.isEmpty() && !SessionBusKnown()) return askLogind();
  QDBusConnection bus = Bus(sessionAddress_, QDBusConnection::SessionBus, this, "session");
  if (!bus.isConnected()) return askLogind();
  static uint counter = 0;
  QDBusMessage call = QDBusMessage::createMethodCall(kPortalService, kPortalPath, kPortalInhibit, QStringLiteral("Inhibit"));
  const QVariantMap options{{QStringLiteral("reason"), reason_},
                            {QStringLiteral("handle_token"), QStringLiteral("vosket%1").arg(++counter)}};
  call << QString() << kSuspendAndIdle << options;
  asking_ = true;
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, &DBusSleepInhibitor::onPortalAnswer);
}

void DBusSleepInhibitor::askLogind() {
  QDBusConnection bus = Bus(systemAddress_, QDBusConnection::SystemBus, this, "system");
  if (!bus.isConnected()) return;
  QDBusMessage call = QDBusMessage::createMethodCall(kLogindService, kLogindPath, kLogindManager, QStringLiteral("Inhibit"));
  call << QStringLiteral("sleep:idle") << QStringLiteral("Vosket") << reason_ << QStringLiteral("block");
  asking_ = true;
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, &DBusSleepInhibitor::onLogindAnswer);
}

void DBusSleepInhibitor::onPortalAnswer(QDBusPendingCallWatcher* call) {
  call->deleteLater();
  asking_ = false;
  const QDBusPendingReply<QDBusObjectPath> reply = *call;
  if (reply.isError()) {
    // No portal, or one without the inhibit: logind is asked, unless no one wants it any more.
    if (wanted_) askLogind();
    return;
  }
  portalRequest_ = reply.value().path();
  if (!wanted_) letGo();
}

void DBusSleepInhibitor::onLogindAnswer(QDBusPendingCallWatcher* call) {
  call->deleteLater();
  asking_ = false;
  const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *call;
  if (reply.isError()) return;  // neither answers: the machine may sleep as it would anyway
  // A copy of our own: the reply's closes with it.
  logindLock_ = fcntl(reply.value().fileDescriptor(), F_DUPFD_CLOEXEC, 0);
  if (!wanted_) letGo();
}

void DBusSleepInhibitor::letGo() {
  if (!portalRequest_.isEmpty()) {
    Bus(sessionAddress_, QDBusConnection::SessionBus, this, "session").asyncCall(CloseRequest(portalRequest_));
    portalRequest_.clear();
  }
  // Closing logind's descriptor ends its inhibit.
  if (logindLock_ >= 0) ::close(logindLock_);
  logindLock_ = -1;
}
