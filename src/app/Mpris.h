// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// MPRIS 2 on the session bus: the desktop's media controls and media keys drive the transport
// through it. Bus name org.mpris.MediaPlayer2.vosket (another Vosket holding it: ...vosket.instance<pid>),
// object /org/mpris/MediaPlayer2. Every command goes through the transport's own checks (the
// user's commands through Transport::perform, a seek by the slider's rules), so a command the
// state refuses changes nothing; while another command runs (RunningCommand) each is refused with
// a beep, as a key would be.
//
// A recording is never paused or stopped from here: while one runs (also paused, or armed by its
// level trigger) CanControl and every Can* are false, PlaybackStatus is "Stopped" (media widgets
// then hide their buttons rather than offer a pause), and every command returns normally having
// done nothing. Next and Previous are the transport's: the end and the start of the file.
// OpenUri is not offered (it does nothing). Positions are frames inside; microseconds on the bus.
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>

struct AppContext;

class Mpris : public QObject {
  Q_OBJECT
 public:
  // Registers on the bus at busAddress (empty: the user's session bus, where one is known; none:
  // nothing is registered and nobody is told). raise shows and activates the main window.
  Mpris(AppContext& c, std::function<void()> raise, const QString& busAddress = {});
  ~Mpris() override;  // leaves the bus
  // The bus name held, empty when none is.
  QString busName() const { return busName_; }

  // org.mpris.MediaPlayer2
  void raise() { raise_(); }
  // org.mpris.MediaPlayer2.Player's methods.
  void play();
  void pause();
  void playPause();
  void stop();
  void next();
  void previous();
  void seek(qint64 offsetUs);
  void setPosition(const QDBusObjectPath& track, qint64 positionUs);
  // Its properties.
  QString playbackStatus() const;
  qint64 positionUs() const;
  QVariantMap metadata() const;
  bool canControl() const;
  bool canPlay() const;
  bool canPause() const;
  bool canSeek() const;
  bool canGoNext() const;
  bool canGoPrevious() const;

 signals:
  void seeked(qint64 positionUs);

 private:
  bool playable() const;  // a file open and no recording under way
  QDBusObjectPath trackId() const;
  qint64 toUs(qint64 frames) const;
  qint64 toFrames(qint64 us) const;
  void seekTo(qint64 frame);
  QVariantMap playerProperties() const;
  // Sends PropertiesChanged with the properties that differ from those last sent.
  void tellChanges();

  AppContext& c_;
  std::function<void()> raise_;
  QDBusConnection bus_{QString()};
  QString privateConnection_;  // the connection's name when given by address
  QString busName_;
  int track_ = 0;  // counts the files opened, for the track's object path
  QVariantMap told_;
};
