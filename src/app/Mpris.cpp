// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Mpris.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QFileInfo>
#include <QUrl>
#include <algorithm>

#include "app/MprisAdaptors.h"
#include "app/TransportEvents.h"
#include "context/AppContext.h"
#include "context/RunningCommand.h"
#include "platform/SessionBus.h"
#include "transport/Transport.h"

namespace {
// Publishes the transport on D-Bus and turns calls from the bus into transport commands. A call is
// first checked against the transport's state, then against a running command, and only then
// performed. In the other direction, signals of the transport and the document lead to
// tellChanges, which compares a fresh set of properties with told_ and sends just the differences.
// Times cross between frames and microseconds in toUs and toFrames alone.
const QString kBusName = QStringLiteral("org.mpris.MediaPlayer2.vosket");
const QString kObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString kNoTrack = QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack");
constexpr qint64 kUsPerSecond = 1000000;
// Beyond this many microseconds (about 285 years) a time is clamped before it is turned into frames.
constexpr qint64 kLongestUs = qint64(1) << 53;
}  // namespace

Mpris::Mpris(AppContext& c, std::function<void()> raise, const QString& busAddress) : c_(c), raise_(std::move(raise)) {
  // The adaptors are children of this object, which owns them. They must exist before
  // registerObject, since ExportAdaptors publishes the adaptors found on the object.
  new MprisRootAdaptor(this);
  new MprisPlayerAdaptor(this);
  if (!busAddress.isEmpty()) {
    // QtDBus keeps connections by name for the whole process; the object's address keeps two
    // living Mpris objects from sharing one.
    privateConnection_ = QStringLiteral("vosket-mpris-%1").arg(reinterpret_cast<quintptr>(this));
    bus_ = QDBusConnection::connectToBus(busAddress, privateConnection_);
  } else if (SessionBusKnown()) {
    bus_ = QDBusConnection::sessionBus();
  }
  if (!bus_.isConnected() || !bus_.registerObject(kObjectPath, this, QDBusConnection::ExportAdaptors)) return;
  const QString instance = kBusName + QStringLiteral(".instance%1").arg(QCoreApplication::applicationPid());
  for (const QString& name : {kBusName, instance}) {
    if (bus_.registerService(name)) {
      busName_ = name;
      break;
    }
  }
  if (busName_.isEmpty()) {
    // The destructor withdraws the object only when a name is held, so without a name it has to be
    // withdrawn here.
    bus_.unregisterObject(kObjectPath);
    return;
  }
  // The starting point for tellChanges, taken before the connections so that the first signal
  // sends differences and not the whole set.
  told_ = playerProperties();
  connect(&c_.transport, &Transport::changed, this, &Mpris::tellChanges);
  connect(&c_.transport, &Transport::done, this, &Mpris::tellChanges);
  // The transport's jumps, whoever commanded them, move the position as no play does.
  connect(&c_.transport, &Transport::commandCompleted, this, [this](Transport::Command command, DeviceError error) {
    const bool jump = command == Transport::Command::Previous || command == Transport::Command::Next ||
                      command == Transport::Command::Back || command == Transport::Command::Step;
    if (jump && error == DeviceError::None) emit seeked(positionUs());
  });
  connect(&c_.document, &Document::pathChanged, this, [this] {
    // Counted up before tellChanges, so that the metadata sent carries the new track id and a
    // setPosition with the old id is ignored.
    ++track_;
    tellChanges();
  });
}

Mpris::~Mpris() {
  if (!busName_.isEmpty()) {
    bus_.unregisterService(busName_);
    bus_.unregisterObject(kObjectPath);
  }
  // The private connection is closed even when registration failed, as its name is set before
  // connecting. The session bus connection is shared by the process and stays open.
  if (!privateConnection_.isEmpty()) QDBusConnection::disconnectFromBus(privateConnection_);
}

bool Mpris::playable() const {
  const Transport::State state = c_.transport.state();
  return state == Transport::State::Stopped || state == Transport::State::Playing || state == Transport::State::PlayPaused;
}

void Mpris::play() {
  // RefusedWhileCommandRuns is asked last because a refusal beeps: a call that would do nothing
  // anyway stays silent.
  if (!playable() || c_.transport.state() == Transport::State::Playing || RefusedWhileCommandRuns(c_)) return;
  c_.transport.perform(Transport::Command::Play);  // resumes a paused play
}

void Mpris::pause() {
  if (c_.transport.state() == Transport::State::Playing && !RefusedWhileCommandRuns(c_))
    c_.transport.perform(Transport::Command::Pause);
}

void Mpris::playPause() {
  if (c_.transport.state() == Transport::State::Playing) pause();
  else play();
}

void Mpris::stop() {
  const Transport::State state = c_.transport.state();
  if ((state == Transport::State::Playing || state == Transport::State::PlayPaused) && !RefusedWhileCommandRuns(c_))
    c_.transport.perform(Transport::Command::Stop);
}

void Mpris::next() {
  if (canGoNext() && !RefusedWhileCommandRuns(c_)) c_.transport.perform(Transport::Command::Next);
}

void Mpris::previous() {
  if (canGoPrevious() && !RefusedWhileCommandRuns(c_)) c_.transport.perform(Transport::Command::Previous);
}

void Mpris::seek(qint64 offsetUs) {
  if (!canSeek()) return;
  // Clamped at both ends because the caller may send any 64-bit number; the sum with the current
  // position then cannot overflow.
  const qint64 offset = toFrames(std::clamp(offsetUs, -kLongestUs, kLongestUs));
  seekTo(std::clamp(c_.transport.positionFrames() + offset, qint64(0), c_.transport.lengthFrames()));
}

void Mpris::setPosition(const QDBusObjectPath& track, qint64 positionUs) {
  // A position for another file (one opened since the caller looked) or outside this one is ignored.
  if (!canSeek() || track != trackId() || positionUs < 0 || positionUs > toUs(c_.transport.lengthFrames())) return;
  // The range was checked in microseconds, and toFrames rounds down, so the frame cannot lie past
  // the end.
  seekTo(toFrames(positionUs));
}

// The position announced is read back from the transport after the seek, not copied from the frame
// asked for.
void Mpris::seekTo(qint64 frame) {
  // As the slider's seek: refused while another command runs; a play goes on from the new place.
  if (SeekToPosition(c_, frame)) emit seeked(positionUs());
}

QString Mpris::playbackStatus() const {
  switch (c_.transport.state()) {
    case Transport::State::Playing: return QStringLiteral("Playing");
    case Transport::State::PlayPaused: return QStringLiteral("Paused");
    default: return QStringLiteral("Stopped");
  }
}

qint64 Mpris::positionUs() const { return toUs(c_.transport.positionFrames()); }

QDBusObjectPath Mpris::trackId() const {
  if (c_.document.path().isEmpty()) return QDBusObjectPath(kNoTrack);
  // A number stands for the file because a D-Bus object path allows only letters, digits,
  // underscores and slashes, which a file path may exceed.
  return QDBusObjectPath(QStringLiteral("/org/vosket/Track/%1").arg(track_));
}

QVariantMap Mpris::metadata() const {
  QVariantMap map{{QStringLiteral("mpris:trackid"), QVariant::fromValue(trackId())}};
  const QString path = c_.document.path();
  if (path.isEmpty()) return map;
  map.insert(QStringLiteral("mpris:length"), toUs(c_.transport.lengthFrames()));
  map.insert(QStringLiteral("xesam:title"), QFileInfo(path).fileName());
  map.insert(QStringLiteral("xesam:url"), QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString());
  return map;
}

bool Mpris::canControl() const {
  const Transport::State state = c_.transport.state();
  return state != Transport::State::Recording && state != Transport::State::RecordPaused;
}
// The same answer as canPause, whether stopped, playing or paused, so pausing changes
// PlaybackStatus but neither of these.
bool Mpris::canPlay() const { return playable(); }
bool Mpris::canPause() const { return playable(); }
bool Mpris::canSeek() const { return playable() && c_.transport.canSeek(); }
bool Mpris::canGoNext() const { return playable() && c_.transport.isAvailable(Transport::Command::Next); }
bool Mpris::canGoPrevious() const { return playable() && c_.transport.isAvailable(Transport::Command::Previous); }

qint64 Mpris::toUs(qint64 frames) const {
  const qint64 rate = c_.transport.sampleRate();
  if (rate <= 0) return 0;
  // Whole seconds and the rest are converted apart, so that a long file's frame count is not
  // multiplied by a million. At 44100 Hz, 66150 frames give 1000000 + 22050 * 1000000 / 44100 =
  // 1500000.
  return frames / rate * kUsPerSecond + frames % rate * kUsPerSecond / rate;
}

qint64 Mpris::toFrames(qint64 us) const {
  const qint64 rate = c_.transport.sampleRate();
  // Division truncates toward zero, so negative offsets work too: -1500000 at 44100 Hz gives
  // -44100 - 22050 = -66150. A round trip can lose a frame: frame 1 is 22 microseconds, which
  // gives frame 0.
  return us / kUsPerSecond * rate + us % kUsPerSecond * rate / kUsPerSecond;
}

QVariantMap Mpris::playerProperties() const {
  // The position is left out on purpose: it moves throughout a play and would make every
  // comparison in tellChanges differ. Jumps are told by seeked instead.
  return {{QStringLiteral("PlaybackStatus"), playbackStatus()}, {QStringLiteral("Metadata"), metadata()},
          {QStringLiteral("CanGoNext"), canGoNext()},           {QStringLiteral("CanGoPrevious"), canGoPrevious()},
          {QStringLiteral("CanPlay"), canPlay()},               {QStringLiteral("CanPause"), canPause()},
          {QStringLiteral("CanSeek"), canSeek()},               {QStringLiteral("CanControl"), canControl()}};
}

void Mpris::tellChanges() {
  const QVariantMap now = playerProperties();
  QVariantMap changed;
  for (auto it = now.cbegin(); it != now.cend(); ++it)
    if (told_.value(it.key()) != it.value()) changed.insert(it.key(), it.value());
  told_ = now;
  if (changed.isEmpty()) return;
  QDBusMessage signal = QDBusMessage::createSignal(kObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                   QStringLiteral("PropertiesChanged"));
  // The three arguments PropertiesChanged requires: the interface, the new values, and the names
  // of properties changed without a value, none here.
  signal << kPlayerInterface << changed << QStringList();
  bus_.send(signal);
}
