// SPDX-License-Identifier: GPL-3.0-or-later
// MPRIS 2 driven over a private bus, as a desktop's media controls drive it, on the virtual sound
// card: the commands reach the transport (its frame checked), the properties follow it with
// PropertiesChanged, and while a recording runs every command is refused and the take goes on.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QUrl>
#include <gtest/gtest.h>

#include "app/Mpris.h"
#include "context/RunningCommand.h"
#include "support/PrivateDBus.h"
#include "support/RecordWindow.h"
#include "support/TestSupport.h"
#include "transport/Transport.h"

namespace {
// Puts an Mpris object for a window's AppContext on a private bus and drives it from a second
// connection in the same process. Client sends the calls and reads the properties, ChangeLog and
// SeekedLog collect the signals, and the effects are checked on the Transport as well as over the
// bus. Caller and service share one process, so a call to the service waits with the event loop
// running. Signals may arrive after the reply to the command that caused them, so the tests wait
// for them instead of checking at once. The bus counts microseconds and the transport frames.
const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kRoot = QStringLiteral("org.mpris.MediaPlayer2");
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");

// Remembers every PropertiesChanged of the player it hears, in order.
class ChangeLog : public QObject {
  Q_OBJECT
 public slots:
  // The parameter types must match the SLOT text in Client, which is compared only at run time.
  // The interface is checked because all interfaces of the object report changes through this same
  // signal; the last argument, the list of invalidated names, is not kept.
  void changed(const QString& interface, const QVariantMap& properties, const QStringList&) {
    if (interface == kPlayer) log.append(properties);
  }

 public:
  QList<QVariantMap> log;
  // Whether some change since the start told the property that value.
  bool told(const QString& property, const QVariant& value) const {
    // The whole history is searched, so a value told once counts from then on, even after the
    // property has changed again. Waiting on this is useful only for a value that has not been
    // told before.
    for (const QVariantMap& m : log)
      if (m.contains(property) && m.value(property) == value) return true;
    return false;
  }
};

// A media control on the bus of its own connection, calling the service and waiting for the
// answer with the event loop running, so that the service in this process answers it.
class Client {
 public:
  // Connection names are shared by the whole process: a second Client alive at the same time would
  // get this same connection, and the first destructor would close it for both.
  Client(const QString& address, QString service)
      : bus_(QDBusConnection::connectToBus(address, QStringLiteral("mpris-test-client"))), service_(std::move(service)) {
    bus_.connect(service_, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"), &changes,
                 SLOT(changed(QString, QVariantMap, QStringList)));
  }
  ~Client() { QDBusConnection::disconnectFromBus(bus_.name()); }

  QDBusMessage call(const QString& interface, const QString& method, const QVariantList& args = {}) {
    QDBusMessage message = QDBusMessage::createMethodCall(service_, kPath, interface, method);
    message.setArguments(args);
    // A blocking call would stop the event loop that the service needs to answer, and would end in
    // a timeout. The watcher lets WaitUntil run events until the reply is there.
    QDBusPendingCallWatcher watcher(bus_.asyncCall(message, 60000));
    EXPECT_TRUE(WaitUntil([&] { return watcher.isFinished(); }, 60000));
    return watcher.reply();
  }
  // A player method; fails the test on an error reply.
  void command(const QString& method, const QVariantList& args = {}) {
    // A command that is refused or has nothing to do still gets a normal reply, so this check
    // passes for it as well. Tests of a refusal must look at the transport's state.
    const QDBusMessage reply = call(kPlayer, method, args);
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << method.toStdString() << ": " << reply.errorMessage().toStdString();
  }
  QVariant get(const QString& interface, const QString& property) {
    const QDBusMessage reply = call(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"), {interface, property});
    // An error gives an invalid QVariant, which is unequal to any value expected here, so the
    // comparison in the test fails and not this read.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
    return reply.arguments().first().value<QDBusVariant>().variant();
  }
  QVariant player(const QString& property) { return get(kPlayer, property); }
  // A map inside a D-Bus variant arrives as a QDBusArgument that still has to be unpacked, hence
  // qdbus_cast.
  QVariantMap metadata() { return qdbus_cast<QVariantMap>(player(QStringLiteral("Metadata"))); }
  // Declared before bus_, so it is destroyed after it, and the connection never outlives the
  // object that receives its signals.
  ChangeLog changes;

  QDBusConnection bus_;

 private:
  QString service_;
};

// Hears the Seeked signal.
class SeekedLog : public QObject {
  Q_OBJECT
 public slots:
  void seeked(qlonglong position) { log.append(position); }

 public:
  QList<qint64> log;
};

// 1000000 / 8000 = 125, a whole number, so positions convert without rounding.
constexpr qint64 kUsPerFrame = 125;  // at 8000 frames a second
}  // namespace

TEST(Mpris, PlaysPausesStopsAndSeeksTheOpenFileThroughTheTransport) {
  PrivateDBus bus;
  TestWindow t;
  AppContext& c = t.w().context();
  int raised = 0;
  Mpris mpris(c, [&] { ++raised; }, bus.address);
  ASSERT_EQ(mpris.busName(), QStringLiteral("org.mpris.MediaPlayer2.vosket"));
  Client client(bus.address, mpris.busName());
  SeekedLog seeked;
  client.bus_.connect(mpris.busName(), kPath, kPlayer, QStringLiteral("Seeked"), &seeked, SLOT(seeked(qlonglong)));

  EXPECT_EQ(client.get(kRoot, QStringLiteral("Identity")).toString(), QStringLiteral("Vosket"));
  EXPECT_EQ(client.get(kRoot, QStringLiteral("DesktopEntry")).toString(), QStringLiteral("vosket"));
  EXPECT_EQ(client.get(kRoot, QStringLiteral("CanQuit")), QVariant(false));
  EXPECT_EQ(client.get(kRoot, QStringLiteral("SupportedMimeTypes")).toStringList(),
            QStringList({QStringLiteral("audio/x-wav"), QStringLiteral("audio/wav")}));
  client.call(kRoot, QStringLiteral("Raise"));
  // No wait is needed: the reply to Raise comes after the callback has run.
  EXPECT_EQ(raised, 1);

  // No file: nothing to play; a command changes nothing.
  EXPECT_EQ(client.player(QStringLiteral("CanPlay")), QVariant(false));
  client.command(QStringLiteral("Play"));
  EXPECT_EQ(c.transport.state(), Transport::State::NoFile);

  const QString file = t.path(QStringLiteral("a.wav"));
  // 80000 frames at 8000 a second are 10 s, the 10000000 microseconds expected as mpris:length
  // below.
  WriteSilentWav(file, 8000, 1, 16, 80000);  // ten seconds
  c.transport.open(file);
  c.document.open(file);
  ASSERT_EQ(c.transport.error(), DeviceError::None);
  ASSERT_TRUE(WaitUntil([&] { return client.changes.told(QStringLiteral("CanPlay"), true); }, 60000));
  const QVariantMap metadata = client.metadata();
  const QDBusObjectPath track = qdbus_cast<QDBusObjectPath>(metadata.value(QStringLiteral("mpris:trackid")));
  EXPECT_FALSE(track.path().isEmpty());
  // MPRIS reserves this path for "no track", so an open file must not use it.
  EXPECT_NE(track.path(), QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack"));
  EXPECT_EQ(metadata.value(QStringLiteral("mpris:length")).toLongLong(), 10000000);
  EXPECT_EQ(metadata.value(QStringLiteral("xesam:title")).toString(), QStringLiteral("a.wav"));
  EXPECT_EQ(metadata.value(QStringLiteral("xesam:url")).toString(), QUrl::fromLocalFile(file).toString());
  EXPECT_EQ(client.player(QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Stopped"));

  {
    // Another command running (a cut letting events run) holds it back.
    const RunningCommand running(c);
    client.command(QStringLiteral("Play"));
    EXPECT_EQ(c.transport.state(), Transport::State::Stopped);
  }
  client.command(QStringLiteral("Play"));
  ASSERT_EQ(c.transport.state(), Transport::State::Playing);
  EXPECT_TRUE(WaitUntil([&] { return client.changes.told(QStringLiteral("PlaybackStatus"), QStringLiteral("Playing")); }, 60000));
  ASSERT_TRUE(RunCardUntil(t.virtualAudio(), [&] { return c.transport.positionFrames() >= 8000; }));
  EXPECT_EQ(client.player(QStringLiteral("Position")).toLongLong(), c.transport.positionFrames() * kUsPerFrame);

  // Pause pauses only; PlayPause turns it each way; Play resumes.
  const struct {
    const char* method;
    Transport::State after;
    const char* status;
  } steps[] = {
      {"Pause", Transport::State::PlayPaused, "Paused"},   {"Pause", Transport::State::PlayPaused, "Paused"},
      {"PlayPause", Transport::State::Playing, "Playing"}, {"PlayPause", Transport::State::PlayPaused, "Paused"},
      {"Play", Transport::State::Playing, "Playing"},      {"Play", Transport::State::Playing, "Playing"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.method);
    client.command(QString::fromLatin1(step.method));
    EXPECT_EQ(c.transport.state(), step.after);
    EXPECT_EQ(client.player(QStringLiteral("PlaybackStatus")).toString(), QString::fromLatin1(step.status));
  }
  EXPECT_TRUE(client.changes.told(QStringLiteral("PlaybackStatus"), QStringLiteral("Paused")));

  // A seek while playing plays on from the new place, and tells it.
  const qint64 before = c.transport.positionFrames();
  client.command(QStringLiteral("Seek"), {QVariant::fromValue(qlonglong(1500000))});
  // Seek is relative: 1500000 / 125 = 12000 frames from the current place. The Seeked signal
  // instead carries the new absolute position, hence the sum times kUsPerFrame below.
  EXPECT_EQ(c.transport.positionFrames(), before + 12000);
  EXPECT_EQ(c.transport.state(), Transport::State::Playing);
  EXPECT_TRUE(WaitUntil([&] { return seeked.log.contains((before + 12000) * kUsPerFrame); }, 60000));

  // SetPosition is absolute, 2000000 / 125 = 16000, and is obeyed only with the track id from the
  // current metadata.
  client.command(QStringLiteral("SetPosition"), {QVariant::fromValue(track), QVariant::fromValue(qlonglong(2000000))});
  EXPECT_EQ(c.transport.positionFrames(), 16000);
  // Another track's position, or one past the end, is ignored.
  client.command(QStringLiteral("SetPosition"),
                 {QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/vosket/Other"))), QVariant::fromValue(qlonglong(0))});
  // One microsecond beyond the length of 10000000, the smallest value that must be ignored.
  client.command(QStringLiteral("SetPosition"), {QVariant::fromValue(track), QVariant::fromValue(qlonglong(10000001))});
  EXPECT_EQ(c.transport.positionFrames(), 16000);

  client.command(QStringLiteral("Stop"));
  EXPECT_EQ(c.transport.state(), Transport::State::Stopped);
  EXPECT_TRUE(WaitUntil([&] { return client.changes.told(QStringLiteral("PlaybackStatus"), QStringLiteral("Stopped")); }, 60000));

  // Stopped: a seek before the start lands on it; Next and Previous go to the end and the start.
  client.command(QStringLiteral("Seek"), {QVariant::fromValue(qlonglong(-100000000))});
  EXPECT_EQ(c.transport.positionFrames(), 0);
  client.command(QStringLiteral("Next"));
  EXPECT_EQ(c.transport.positionFrames(), 80000);
  EXPECT_TRUE(WaitUntil([&] { return seeked.log.contains(10000000); }, 60000));
  client.command(QStringLiteral("Previous"));
  EXPECT_EQ(c.transport.positionFrames(), 0);
}

TEST(Mpris, RefusesEveryCommandWhileRecordingAndTheRecordingGoesOn) {
  PrivateDBus bus;
  RecordWindow t;
  AppContext& c = t.w().context();
  int raised = 0;
  Mpris mpris(c, [&] { ++raised; }, bus.address);
  Client client(bus.address, mpris.busName());
  Transport& transport = StartRecordingIntoNewFile(t);
  ASSERT_EQ(transport.error(), DeviceError::None);
  ASSERT_EQ(transport.state(), Transport::State::Recording);
  ASSERT_TRUE(WaitUntil([&] { return client.changes.told(QStringLiteral("CanControl"), false); }, 60000));

  // The real track id is needed: with a wrong one SetPosition would be ignored anyway, and the
  // test would prove nothing about recording.
  const QDBusObjectPath track = qdbus_cast<QDBusObjectPath>(client.metadata().value(QStringLiteral("mpris:trackid")));
  const QList<std::pair<QString, QVariantList>> commands = {
      {QStringLiteral("Play"), {}},
      {QStringLiteral("Pause"), {}},
      {QStringLiteral("PlayPause"), {}},
      {QStringLiteral("Stop"), {}},
      {QStringLiteral("Next"), {}},
      {QStringLiteral("Previous"), {}},
      {QStringLiteral("Seek"), {QVariant::fromValue(qlonglong(-1000000))}},
      {QStringLiteral("SetPosition"), {QVariant::fromValue(track), QVariant::fromValue(qlonglong(0))}},
  };
  // Recording, then paused (where Pause would resume it).
  for (const Transport::State state : {Transport::State::Recording, Transport::State::RecordPaused}) {
    // Pauses through the transport itself, since the bus refuses to. The state is kept for the
    // whole second round of commands.
    if (state == Transport::State::RecordPaused) transport.pause();
    ASSERT_EQ(transport.state(), state);
    for (const QString& property : {QStringLiteral("CanControl"), QStringLiteral("CanPlay"), QStringLiteral("CanPause"),
                                   QStringLiteral("CanSeek"), QStringLiteral("CanGoNext"), QStringLiteral("CanGoPrevious")})
      EXPECT_EQ(client.player(property), QVariant(false)) << property.toStdString();
    // MPRIS knows only Playing, Paused and Stopped, so a recording is told as Stopped, even while
    // it is paused.
    EXPECT_EQ(client.player(QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Stopped"));
    for (const auto& [method, args] : commands) {
      SCOPED_TRACE(method.toStdString());
      client.command(method, args);
      EXPECT_EQ(transport.state(), state);
    }
  }
  // The second pause() resumes the recording, as pausing toggles here.
  transport.pause();
  const qint64 recorded = transport.lengthFrames();
  // An unchanged state alone could hide a take that no longer grows, so the length must gain
  // another 800 frames.
  ASSERT_TRUE(RunCardUntil(t.clock(), [&] { return transport.lengthFrames() >= recorded + 800; }));
  EXPECT_EQ(transport.state(), Transport::State::Recording);
  EXPECT_EQ(raised, 0);
}

TEST(Mpris, ASecondProgramTakesAnInstanceNameAndLeavesTheBusAtItsEnd) {
  PrivateDBus bus;
  TestWindow first, second;
  // Held by pointer so that it can be ended in the middle of the test, while the second one lives
  // on.
  auto one = std::make_unique<Mpris>(first.w().context(), [] {}, bus.address);
  // Created after the first, so the plain name is already taken and this one adds the process id.
  // Both live in one process, so the id keeps it apart from other programs and not from the first
  // object.
  Mpris two(second.w().context(), [] {}, bus.address);
  EXPECT_EQ(one->busName(), QStringLiteral("org.mpris.MediaPlayer2.vosket"));
  EXPECT_EQ(two.busName(), QStringLiteral("org.mpris.MediaPlayer2.vosket.instance%1").arg(QCoreApplication::applicationPid()));
  one.reset();
  // Used only for its connection; the service name it is given is the bus itself.
  Client client(bus.address, QStringLiteral("org.freedesktop.DBus"));
  // A blocking call is possible here because the bus answers NameHasOwner, not an object in this
  // process.
  const QDBusMessage reply =
      client.bus_.call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                                      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"))
                       << QStringLiteral("org.mpris.MediaPlayer2.vosket"));
  // The plain name must be free once its owner is gone; the second program does not move over to
  // it.
  EXPECT_EQ(reply.arguments().value(0), QVariant(false));
}

#include "MprisTest.moc"
