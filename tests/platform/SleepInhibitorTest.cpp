// SPDX-License-Identifier: GPL-3.0-or-later
// The sleep inhibitor over a private dbus-daemon with the stand-in portal or logind
// (tests/helpers/fake_portal), whose log tells each call as it arrives: the portal's inhibit and
// its Close, the fall-back to logind and the closing of its descriptor, a release that comes
// before the answer, and the inhibit that the program's end lets go.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include "platform/SleepInhibitor.h"
#include "support/PrivateDBus.h"
#include "support/RecordWindow.h"

namespace {
// The stand-in on a private bus; both end with this object, on every path.
class PrivateBus {
 public:
  explicit PrivateBus(const QStringList& fakeOptions) {
    log = bus_.dir.filePath(QStringLiteral("calls.log"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
    fake_.setProcessEnvironment(env);
    fake_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    fake_.start(QCoreApplication::applicationDirPath() + QStringLiteral("/fake_portal"), QStringList{log} + fakeOptions);
    EXPECT_TRUE(WaitUntil([&] { return lines().contains(QStringLiteral("ready")) || fake_.state() == QProcess::NotRunning; }, 60000));
    EXPECT_TRUE(lines().contains(QStringLiteral("ready")));
  }
  ~PrivateBus() {
    fake_.kill();
    fake_.waitForFinished();
  }

  QStringList lines() const {
    QFile f(log);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }
  // Waits until a line of the log begins with start; its text, empty when none came.
  QString waitForLine(const QString& start) const {
    QString found;
    WaitUntil([&] {
      for (const QString& l : lines())
        if (l.startsWith(start)) found = l;
      return !found.isEmpty();
    }, 60000);
    return found;
  }
  // Has the stand-in answer the inhibits it holds back (--hold-answers).
  void answerAll() {
    QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("sleep-inhibitor-test"));
    bus.call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/fake"),
                                            QStringLiteral("org.vosket.FakePortal"), QStringLiteral("AnswerAll")));
    QDBusConnection::disconnectFromBus(bus.name());
  }

  PrivateDBus bus_;  // first, so that it is up before the stand-in and ends after it
  const QString& address = bus_.address;
  QString log;

 private:
  QProcess fake_;
};

// The request handle of the log's inhibit line.
QString Handle(const QString& line) { return line.section(QStringLiteral("handle="), 1); }
}  // namespace

TEST(SleepInhibitor, ThePortalInhibitsSuspendAndIdleUntilItsRequestIsClosed) {
  PrivateBus bus({});
  DBusSleepInhibitor inhibitor(bus.address, bus.address);
  inhibitor.hold(QStringLiteral("録音中"));
  inhibitor.hold(QStringLiteral("again"));  // held already: no second inhibit
  const QString inhibit = bus.waitForLine(QStringLiteral("inhibit "));
  ASSERT_TRUE(inhibit.startsWith(QStringLiteral("inhibit flags=12 reason=録音中 handle=/org/freedesktop/portal/desktop/request/")))
      << inhibit.toStdString();
  ASSERT_TRUE(WaitUntil([&] { return inhibitor.granted(); }, 60000));
  inhibitor.release();
  EXPECT_EQ(bus.waitForLine(QStringLiteral("close ")), QStringLiteral("close handle=") + Handle(inhibit));

  // Held again, and the program ends with it held.
  auto again = std::make_unique<DBusSleepInhibitor>(bus.address, bus.address);
  again->hold(QStringLiteral("録音中"));
  ASSERT_TRUE(WaitUntil([&] { return again->granted(); }, 60000));
  again.reset();
  const QStringList lines = bus.lines();
  ASSERT_EQ(lines.filter(QStringLiteral("close ")).size(), 2) << lines.join('\n').toStdString();
  EXPECT_EQ(lines.filter(QStringLiteral("inhibit ")).size(), 2);
  EXPECT_TRUE(lines.filter(QStringLiteral("logind")).isEmpty());
}

TEST(SleepInhibitor, AReleaseBeforeThePortalAnswersLetsGoOnceTheAnswerComes) {
  PrivateBus bus({QStringLiteral("--hold-answers")});
  DBusSleepInhibitor inhibitor(bus.address, bus.address);
  inhibitor.hold(QStringLiteral("録音中"));
  const QString first = bus.waitForLine(QStringLiteral("inhibit "));
  ASSERT_FALSE(first.isEmpty());
  inhibitor.release();
  bus.answerAll();
  EXPECT_EQ(bus.waitForLine(QStringLiteral("close ")), QStringLiteral("close handle=") + Handle(first));

  // Released and held again before the answer: the answer is kept, and no second inhibit made.
  inhibitor.hold(QStringLiteral("録音中"));
  ASSERT_TRUE(WaitUntil([&] { return bus.lines().filter(QStringLiteral("inhibit ")).size() == 2; }, 60000));
  inhibitor.release();
  inhibitor.hold(QStringLiteral("録音中"));
  bus.answerAll();
  ASSERT_TRUE(WaitUntil([&] { return inhibitor.granted(); }, 60000));
  EXPECT_EQ(bus.lines().filter(QStringLiteral("close ")).size(), 1);
  inhibitor.release();
  ASSERT_TRUE(WaitUntil([&] { return bus.lines().filter(QStringLiteral("close ")).size() == 2; }, 60000));
  EXPECT_EQ(bus.lines().filter(QStringLiteral("inhibit ")).size(), 2);
}

TEST(SleepInhibitor, WithoutAPortalLogindBlocksSleepAndIdleUntilItsDescriptorCloses) {
  PrivateBus bus({QStringLiteral("--logind")});
  DBusSleepInhibitor inhibitor(bus.address, bus.address);
  inhibitor.hold(QStringLiteral("録音中"));
  EXPECT_EQ(bus.waitForLine(QStringLiteral("logind ")), QStringLiteral("logind what=sleep:idle who=Vosket why=録音中 mode=block"));
  ASSERT_TRUE(WaitUntil([&] { return inhibitor.granted(); }, 60000));
  EXPECT_TRUE(bus.lines().filter(QStringLiteral("logind-released")).isEmpty());
  inhibitor.release();
  EXPECT_FALSE(bus.waitForLine(QStringLiteral("logind-released")).isEmpty());
}
