// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeping the desktop from suspending the machine or going idle while the program records or
// waits to record: held or not, one inhibit at a time.
#include <QObject>
#include <QString>

class QDBusPendingCallWatcher;

class SleepInhibitor {
 public:
  virtual ~SleepInhibitor() = default;
  // Asks for the machine to stay awake, for reason (a short text the desktop may show); does
  // nothing while it is held. Returns at once: the desktop's answer comes later.
  virtual void hold(const QString& reason) = 0;
  // Lets go of what hold asked for, also when the desktop has not answered yet.
  virtual void release() = 0;
};

// Over D-Bus: the desktop portal's Inhibit (suspend and idle) where the portal answers on the
// session bus, logind's "sleep:idle" block on the system bus otherwise, nothing where neither
// does (no one is told: the recording goes on as it would without). Every call is asynchronous;
// a release before the answer lets go of the inhibit as soon as the answer arrives. A process
// that ends without releasing loses its inhibit with its bus connection.
class DBusSleepInhibitor final : public QObject, public SleepInhibitor {
  Q_OBJECT
 public:
  // The buses by address, for tests; empty for the user's session bus and the system bus.
  explicit DBusSleepInhibitor(QString sessionAddress = {}, QString systemAddress = {});
  ~DBusSleepInhibitor() override;
  void hold(const QString& reason) override;
  void release() override;
  // Whether the portal or logind holds an inhibit of this object's now.
  bool granted() const { return !portalRequest_.isEmpty() || logindLock_ >= 0; }

 private:
  void askPortal();
  void askLogind();
  void onPortalAnswer(QDBusPendingCallWatcher* call);
  void onLogindAnswer(QDBusPendingCallWatcher* call);
  void letGo();

  QString sessionAddress_;
  QString systemAddress_;
  QString reason_;
  bool wanted_ = false;
  bool asking_ = false;      // a call is out and not yet answered
  QString portalRequest_;    // the portal's request object while it holds the inhibit
  int logindLock_ = -1;    // logind's inhibit: a descriptor held open while it holds
};
