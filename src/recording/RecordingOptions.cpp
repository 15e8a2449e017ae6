// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/RecordingOptions.h"

#include <QCoreApplication>
#include <optional>

#include "context/AppContext.h"
#include "context/ProgramDialogs.h"
#include "context/Settings.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "recording/ScheduledStart.h"
#include "transport/Transport.h"

namespace {
void store(AppContext& c, const QString& key, qint64 value) {
  // Numbers are kept as decimal text, so 44100 is stored as "44100".
  c.services.settings.SaveSetting(settings::kApp, settings::kSection, key, QString::number(value));
}
}  // namespace

void onOptionAudioFormat(AppContext& c) {
  ProgramState& s = c.state;
  const RecordingFormat current{s.Frequency, s.BitsPerSample, s.Channels, s.FormatTag};
  if (const std::optional<RecordingFormat> chosen = c.programDialogs.askAudioFormat({current, s.TempDrive})) {
    s.Frequency = chosen->frequency;
    s.BitsPerSample = chosen->bitsPerSample;
    s.Channels = chosen->channels;
    s.FormatTag = chosen->formatTag;
  }
  // Written whichever button closed the dialog; after CANCEL they hold the unchanged values.
  store(c, settings::kFrequency, s.Frequency);
  store(c, settings::kBitsPerSample, s.BitsPerSample);
  store(c, settings::kChannel, s.Channels);
  store(c, settings::kFormatTag, s.FormatTag == 3 ? 3 : 1);
}

void onOptionRecordTimer(AppContext& c) {
  const RecordTimerValues current{c.state.RecTimer, c.state.RecStart};
  if (const std::optional<RecordTimerValues> chosen = c.programDialogs.askRecordTimer(current, c.services.clock.now())) {
    c.state.RecTimer = chosen->lengthMs;
    c.state.RecStart = chosen->start;
  }
  store(c, settings::kRecTimer, c.state.RecTimer);
  // Kept for the next start too; a prepared recording begins or ends its wait at the next tick
  // of the start timer (ScheduledStart).
  StoreStartTime(c.services.settings, c.state.RecStart);
  if (c.state.RecTimer != 0 || c.state.RecStart.isValid()) {
    c.view.setOptionChecked(MainView::Option::RecordTimer, true);
    c.view.setText(MainView::Text::Length, QCoreApplication::translate("RecordingOptions", "録音タイマー"));
  } else {
    // The label keeps its text until another display replaces it.
    c.view.setOptionChecked(MainView::Option::RecordTimer, false);
  }
}

void onOptionDisplayInterval(AppContext& c) {
  if (const std::optional<int32_t> ms = c.programDialogs.askDisplayInterval(c.state.Interval)) c.state.Interval = *ms;
  // Applied at once, also to a playback or recording in progress; 0 stops the displays.
  c.transport.setUpdateInterval(c.state.Interval);
  store(c, settings::kInterval, c.state.Interval);
  c.view.setOptionChecked(MainView::Option::DisplayInterval, c.state.Interval != 0);
}

void onOptionRecordIntoExisting(AppContext& c) {
  // The menu's check mark holds the current setting. It is turned over first, and the transport
  // and the state then follow it.
  const bool on = !c.view.optionChecked(MainView::Option::RecordIntoExisting);
  c.view.setOptionChecked(MainView::Option::RecordIntoExisting, on);
  c.transport.setRecordEnabled(on);
  c.state.RecordIntoExisting = on ? 1 : 0;
}
