// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two MPRIS 2 interfaces as QtDBus exports them from the Mpris object; each forwards to it.
#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>
#include <QStringList>
#include <QVariantMap>

#include "app/Mpris.h"

// QtDBus publishes the properties and public slots under the interface name in Q_CLASSINFO. Their
// spelling is therefore the D-Bus contract: renaming one breaks the clients, while the getters
// behind them can be renamed freely.
class MprisRootAdaptor : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
  Q_PROPERTY(QString Identity READ identity)
  Q_PROPERTY(QString DesktopEntry READ desktopEntry)
  Q_PROPERTY(bool CanQuit READ no)
  Q_PROPERTY(bool CanRaise READ yes)
  Q_PROPERTY(bool HasTrackList READ no)
  Q_PROPERTY(QStringList SupportedUriSchemes READ uriSchemes)
  Q_PROPERTY(QStringList SupportedMimeTypes READ mimeTypes)
 public:
  explicit MprisRootAdaptor(Mpris* mpris) : QDBusAbstractAdaptor(mpris), mpris_(mpris) {}
  QString identity() const;
  QString desktopEntry() const;
  // Shared by the constant properties: CanQuit and HasTrackList read no(), CanRaise reads yes().
  bool no() const { return false; }
  bool yes() const { return true; }
  QStringList uriSchemes() const;
  QStringList mimeTypes() const;

 public slots:
  void Raise() { mpris_->raise(); }
  // CanQuit is false: the window closes through its own close, which asks about an unsaved recording.
  void Quit() {}

 private:
  // Not owned: it is the parent QObject, which deletes this adaptor.
  Mpris* mpris_;
};

// Keeps no playback state of its own: apart from the constant 1.0, a property read asks Mpris at
// that moment, so there is no copy here to keep in step.
class MprisPlayerAdaptor : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
  Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
  Q_PROPERTY(double Rate READ one WRITE setRate)
  Q_PROPERTY(QVariantMap Metadata READ metadata)
  Q_PROPERTY(double Volume READ one WRITE setVolume)
  Q_PROPERTY(qlonglong Position READ position)
  Q_PROPERTY(double MinimumRate READ one)
  Q_PROPERTY(double MaximumRate READ one)
  Q_PROPERTY(bool CanGoNext READ canGoNext)
  Q_PROPERTY(bool CanGoPrevious READ canGoPrevious)
  Q_PROPERTY(bool CanPlay READ canPlay)
  Q_PROPERTY(bool CanPause READ canPause)
  Q_PROPERTY(bool CanSeek READ canSeek)
  Q_PROPERTY(bool CanControl READ canControl)
 public:
  explicit MprisPlayerAdaptor(Mpris* mpris);
  QString playbackStatus() const { return mpris_->playbackStatus(); }
  // Serves Rate, Volume, MinimumRate and MaximumRate alike. Equal minimum and maximum tell a
  // client that no other rate is on offer.
  double one() const { return 1.0; }
  // The rate and the volume stay 1.0: the program plays at the file's own rate and level.
  void setRate(double) {}
  // The empty setter keeps the property writable: a client that writes 0.5 gets no error and reads
  // 1.0 back.
  void setVolume(double) {}
  QVariantMap metadata() const { return mpris_->metadata(); }
  qlonglong position() const { return mpris_->positionUs(); }
  bool canGoNext() const { return mpris_->canGoNext(); }
  bool canGoPrevious() const { return mpris_->canGoPrevious(); }
  bool canPlay() const { return mpris_->canPlay(); }
  bool canPause() const { return mpris_->canPause(); }
  bool canSeek() const { return mpris_->canSeek(); }
  bool canControl() const { return mpris_->canControl(); }

 public slots:
  void Play() { mpris_->play(); }
  void Pause() { mpris_->pause(); }
  void PlayPause() { mpris_->playPause(); }
  void Stop() { mpris_->stop(); }
  void Next() { mpris_->next(); }
  void Previous() { mpris_->previous(); }
  // In MPRIS this offset is relative and in microseconds, so -5000000 means five seconds back;
  // SetPosition takes an absolute position and the track it is meant for.
  void Seek(qlonglong offset) { mpris_->seek(offset); }
  void SetPosition(const QDBusObjectPath& trackId, qlonglong position) { mpris_->setPosition(trackId, position); }
  void OpenUri(const QString&) {}

 signals:
  // QtDBus sends this signal out on the bus; the constructor's connection emits it.
  void Seeked(qlonglong Position);

 private:
  Mpris* mpris_;
};
