// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/ScheduledStart.h"

#include <QCoreApplication>

#include "context/AppContext.h"
#include "context/Settings.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "transport/Transport.h"

namespace {
QString ShownTime(const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
}  // namespace

ScheduledStart::ScheduledStart(AppContext& c, QObject* parent) : QObject(parent), c_(c) {
  // Another file, or a new recording, waits afresh (or not at all).
  connect(&c_.document, &Document::pathChanged, this, [this] {
    dismissed_ = false;
    setWaiting(false);
    followStartTime();
  });
  connect(&c_.document, &Document::recordingUnderWayChanged, this, &ScheduledStart::followStartTime);
  connect(&c_.transport, &Transport::changed, this, [this] {
    const Transport::State state = c_.transport.state();
    if (state == Transport::State::Recording || state == Transport::State::RecordPaused) dismissed_ = true;
    if (waiting_ && (state != Transport::State::Stopped || !c_.transport.recordEnabled())) setWaiting(false);
    followStartTime();
  });
  timer_.setInterval(1000);
  connect(&timer_, &QTimer::timeout, this, &ScheduledStart::tick);
  lastSecond_.setSingleShot(true);
  lastSecond_.setTimerType(Qt::PreciseTimer);
  connect(&lastSecond_, &QTimer::timeout, this, &ScheduledStart::tick);
}

ScheduledStart::~ScheduledStart() {
  if (waiting_) emit waitingChanged(false);
}

void ScheduledStart::tick() {
  const QDateTime start = c_.state.RecStart;
  followStartTime();
  if (!start.isValid() || !prepared() || dismissed_) return;
  // A command under way (one letting events run) finishes first; the next tick looks again.
  if (c_.runningCommands > 0) return;
  const qint64 msLeft = c_.services.clock.now().msecsTo(start);
  if (msLeft > 0) {
    setWaiting(true);
    shown_ = CountdownText((msLeft + 999) / 1000);
    c_.view.setPanelText(MainView::Panel::Message, shown_);
    // Within the last second the recording starts on the time, not at the next whole tick.
    if (msLeft < timer_.interval()) lastSecond_.start(static_cast<int>(msLeft));
    return;
  }
  const bool onTime = waiting_ && -msLeft <= kLateSeconds * 1000;
  clearStartTime();
  if (onTime) {
    dismissed_ = true;
    // A recording that cannot start (no sound card) is told by the Record button's own path. The
    // wait ends once the recording runs, so that what follows it (the desktop kept awake) passes
    // from the one to the other without letting go.
    c_.transport.perform(Transport::Command::Record);
    setWaiting(false);
    followStartTime();
    if (c_.transport.state() != Transport::State::Recording) emit missed();
    return;
  }
  setWaiting(false);
  followStartTime();
  c_.message(tr("録音開始時刻 (%1) を過ぎていたため、録音を開始しませんでした。").arg(ShownTime(start)), MsgIcon::Warning);
  emit missed();
}

void ScheduledStart::endWait() {
  if (!waiting_) return;
  dismissed_ = true;
  setWaiting(false);
  followStartTime();
}

// The tick runs only while it has something to look at: a start time and a prepared recording
// that has not dismissed it. The first tick comes a second after the wait could begin.
void ScheduledStart::followStartTime() {
  if (c_.state.RecStart.isValid() && prepared() && !dismissed_) {
    if (!timer_.isActive()) timer_.start();
  } else {
    timer_.stop();
    lastSecond_.stop();
    // A dismissed wait is ended by whoever dismissed it: the start at its time hands the wait on
    // to the recording only once that runs.
    if (!dismissed_) setWaiting(false);
  }
}

bool ScheduledStart::prepared() const {
  const Transport& transport = c_.transport;
  return c_.document.recordingUnderWay() && transport.recordEnabled() && transport.state() == Transport::State::Stopped;
}

void ScheduledStart::setWaiting(bool waiting) {
  if (waiting == waiting_) return;
  waiting_ = waiting;
  if (waiting) {
    messageBefore_ = c_.view.panelText(MainView::Panel::Message);
  } else if (c_.view.panelText(MainView::Panel::Message) == shown_) {
    // The countdown goes; what the panel said before comes back.
    c_.view.setPanelText(MainView::Panel::Message, messageBefore_);
  }
  emit waitingChanged(waiting);
}

void ScheduledStart::clearStartTime() {
  // A start time the settings hold goes with it; one of the command line was never stored.
  SettingsStore& store = c_.services.settings;
  if (StoredStartTime(store) == c_.state.RecStart) StoreStartTime(store, {});
  c_.state.RecStart = {};
}

QDateTime StoredStartTime(SettingsStore& store) {
  const QString text = store.GetSetting(settings::kApp, settings::kSection, settings::kRecStart, QString());
  const QDateTime t = QDateTime::fromString(text, Qt::ISODate);
  return t.isValid() ? t.toLocalTime() : QDateTime();
}

void StoreStartTime(SettingsStore& store, const QDateTime& start) {
  store.SaveSetting(settings::kApp, settings::kSection, settings::kRecStart,
                    start.isValid() ? start.toString(Qt::ISODate) : QString());
}

void ReadStartTimeAtStartUp(AppContext& c) {
  if (c.state.RecStart.isValid()) return;
  const QDateTime stored = StoredStartTime(c.services.settings);
  if (!stored.isValid()) return;
  if (stored > c.services.clock.now()) c.state.RecStart = stored;
  else StoreStartTime(c.services.settings, {});
}

QString CountdownText(qint64 seconds) {
  const QString time = QStringLiteral("%1:%2:%3")
                           .arg(seconds / 3600)
                           .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                           .arg(seconds % 60, 2, 10, QLatin1Char('0'));
  return QCoreApplication::translate("ScheduledStart", "録音開始まで %1").arg(time);
}
