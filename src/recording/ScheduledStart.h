// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The start timer: a recording that starts by itself at a local date and time (the record
// timer's start, ProgramState::RecStart).
//
// While a start time is set and a recording is prepared (File > New or the command line has set
// it up, the transport may record, nothing runs), the program waits: the status bar's message
// panel counts down once a second, and at the time the recording starts as the Record button's
// does (Transport::perform(Record)), so that the timer's length applies. Pressing Record starts
// at once; Stop (endWait), or another file opened, File > New or the window's close ends the wait of that
// recording. A start time is used once: it is cleared when it fires, and when it is found past,
// which is told to the user rather than recorded: past when the wait would begin, or reached
// more than kLateSeconds late (a suspended machine, a clock put forward), so that the program
// never starts recording unasked long after the time. Each tick reads the clock again rather
// than trusting one long timer.
#include <QDateTime>
#include <QObject>
#include <QTimer>

struct AppContext;
class SettingsStore;

class ScheduledStart : public QObject {
  Q_OBJECT
 public:
  // How late a tick may find the start time and still start the recording.
  static constexpr qint64 kLateSeconds = 60;

  explicit ScheduledStart(AppContext& c, QObject* parent = nullptr);
  // The window closing ends a wait: waitingChanged(false) tells of it.
  ~ScheduledStart() override;

  // A prepared recording waits for its start time.
  bool waiting() const { return waiting_; }
  // Looks at the clock and the transport: begins, counts down or ends the wait, and starts the
  // recording at its time. The timer calls it once a second.
  void tick();
  // Stop during the wait: this recording no longer waits; the start time stays set.
  void endWait();
  // The start time (ProgramState::RecStart) or the recording's preparation changed: the tick runs
  // while a prepared recording may wait for a start time, and not at all otherwise. The document's
  // and the transport's signals call it; whoever sets the start time calls it too.
  void followStartTime();
  bool ticking() const { return timer_.isActive(); }

 signals:
  void waitingChanged(bool waiting);
  // The start time went by without a recording: it had passed, or the recording could not start.
  // The user was told.
  void missed();

 private:
  // A recording is prepared (File > New or the command line), record enabled, nothing runs.
  bool prepared() const;
  void setWaiting(bool waiting);
  void clearStartTime();

  AppContext& c_;
  QTimer timer_;       // the tick, once a second while a recording may wait
  QTimer lastSecond_;  // the tick at the start time itself
  bool waiting_ = false;
  // This recording does not wait (Stop during its wait, or it has recorded).
  bool dismissed_ = false;
  QString messageBefore_;  // what the message panel said before the countdown
  QString shown_;          // the countdown last shown
};

// The stored start time; none where it is absent or not a date and time.
QDateTime StoredStartTime(SettingsStore& store);
void StoreStartTime(SettingsStore& store, const QDateTime& start);
// At start-up, where the command line gave none: the stored start time, or none (and none
// stored) where it has passed.
void ReadStartTimeAtStartUp(AppContext& c);
// The countdown in the status bar: "録音開始まで h:mm:ss" for whole seconds left.
QString CountdownText(qint64 seconds);
