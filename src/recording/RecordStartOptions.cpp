// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/RecordStartOptions.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

#include "context/AppContext.h"
#include "context/ErrorTexts.h"
#include "context/Settings.h"
#include "platform/AudioBackend.h"
#include "platform/SettingsStore.h"
#include "transport/Transport.h"

namespace {
// Keeps the record-start options in the settings store, converts them to frames for the transport,
// and runs the input monitor that feeds the level meter. Both StartInputMonitor and
// onOptionRecordStart give the transport its RecordStart before starting the monitor, then call
// ShowInputMonitor to update the meter's texts. The input last shown is remembered in
// c.meterInput.
void Store(SettingsStore& store, const QString& key, int value) {
  store.SaveSetting(settings::kApp, settings::kSection, key, QString::number(value));
}

// The description of the input device the monitor opened, as the device list gives it.
QString InputDescription(AppContext& c, const QString& name) {
  const std::vector<AudioDevice> devices = c.services.audio.devices(StreamDirection::Capture);
  const auto found = std::find_if(devices.begin(), devices.end(), [&](const AudioDevice& d) {
    // An empty name stands for the default input, so it is matched by the default flag instead of
    // by name.
    return name.isEmpty() ? d.isDefault : d.name == name;
  });
  // A device that is no longer listed, or has no description, falls back to its plain name or the
  // generic default text.
  if (found != devices.end() && !found->description.isEmpty()) return found->description;
  return name.isEmpty() ? QCoreApplication::translate("RecordStartOptions", "既定の入力") : name;
}
}  // namespace

RecordStartValues LoadRecordStartValues(SettingsStore& store) {
  RecordStartValues v;
  v.preRecord = StoredWholeNumber(store, settings::kPreRecord, 0, 1) == 1;
  // A result of 0 keeps the struct's own default; the accepted range starts at 1, so 0 is never a
  // valid length.
  if (const int64_t s = StoredWholeNumber(store, settings::kPreRecordSeconds, 1, RecordStartValues::kMaxPreRecordSeconds))
    v.preRecordSeconds = static_cast<int>(s);
  v.trigger = StoredWholeNumber(store, settings::kTriggerRecord, 0, 1) == 1;
  // Levels are negative and end at -1, which leaves 0 free to mean that the default stays.
  if (const int64_t db = StoredWholeNumber(store, settings::kTriggerLevel, RecordStartValues::kLowestLevelDb, -1))
    v.levelDb = static_cast<int>(db);
  v.pauseOnSilence = StoredWholeNumber(store, settings::kTriggerPause, 0, 1) == 1;
  if (const int64_t s = StoredWholeNumber(store, settings::kTriggerPauseSeconds, 1, RecordStartValues::kMaxPauseSeconds))
    v.pauseSeconds = static_cast<int>(s);
  return v;
}

// The lengths and the level are stored even while their switches are off, so they come back when
// the user turns an option on again.
void SaveRecordStartValues(SettingsStore& store, const RecordStartValues& v) {
  Store(store, settings::kPreRecord, v.preRecord ? 1 : 0);
  Store(store, settings::kPreRecordSeconds, v.preRecordSeconds);
  Store(store, settings::kTriggerRecord, v.trigger ? 1 : 0);
  Store(store, settings::kTriggerLevel, v.levelDb);
  Store(store, settings::kTriggerPause, v.pauseOnSilence ? 1 : 0);
  Store(store, settings::kTriggerPauseSeconds, v.pauseSeconds);
}

RecordStart RecordStartInFrames(const RecordStartValues& v, int rate) {
  RecordStart start;
  // Widened to 64 bits before multiplying, so the product cannot overflow an int; 5 seconds at
  // 44100 Hz are 220500 frames.
  start.preRollFrames = v.preRecord ? qint64{v.preRecordSeconds} * rate : 0;
  start.triggered = v.trigger;
  // Converts decibels to a linear amplitude: -20 dB gives 0.1 and -40 dB gives 0.01.
  start.trigger.threshold = static_cast<float>(std::pow(10.0, v.levelDb / 20.0));
  // At 44100 Hz this is 4410 frames; the lower bound of 1 matters for rates below 10, where the
  // division gives 0.
  start.trigger.soundFrames = std::max(rate / 10, 1);
  start.trigger.silenceFrames = v.pauseOnSilence ? qint64{v.pauseSeconds} * rate : 0;
  return start;
}

void StartInputMonitor(AppContext& c) {
  Transport& transport = c.transport;
  // The seconds are converted with the transport's current rate, so the new file must already be
  // open here.
  transport.setRecordStart(RecordStartInFrames(LoadRecordStartValues(c.services.settings), transport.sampleRate()));
  transport.startMonitor();
  ShowInputMonitor(c);
}

void ShowInputMonitor(AppContext& c) {
  const Transport& transport = c.transport;
  const DeviceError error = transport.monitorError();
  // Listing the devices asks the sound system: only when what the meter listens to has changed.
  const QString key = transport.monitoring() ? QStringLiteral("on ") + transport.monitorDevice()
                                             : QStringLiteral("off ") + QString::number(static_cast<int>(error));
  // The key holds the device name while monitoring and the error number otherwise, so a different
  // device or a different error still refreshes the texts.
  if (key == c.meterInput) return;
  c.meterInput = key;
  if (transport.monitoring()) {
    const QString device = InputDescription(c, transport.monitorDevice());
    c.view.setLevelMeterInput(QCoreApplication::translate("RecordStartOptions", "入力: %1").arg(device),
                              QCoreApplication::translate("RecordStartOptions", "%1の音の大きさ。録音の前から表示します。クリックでクリップ表示を消します").arg(device));
  } else if (error != DeviceError::None) {
    c.view.setLevelMeterInput(QCoreApplication::translate("RecordStartOptions", "入力なし"),
                              QCoreApplication::translate("RecordStartOptions", "入力デバイスを開けないため、音の大きさを表示できません。%1").arg(DeviceErrorText(error)));
  } else {
    // Neither monitoring nor failed: the caption is cleared and the tooltip describes playback and
    // recording only.
    c.view.setLevelMeterInput(QString(), QCoreApplication::translate("RecordStartOptions", "再生中か録音中の音の大きさ。クリックでクリップ表示を消します"));
  }
}

void onOptionRecordStart(AppContext& c) {
  const RecordStartValues before = LoadRecordStartValues(c.services.settings);
  const std::optional<RecordStartValues> chosen = c.programDialogs.askRecordStart(before);
  // Cancelling or confirming unchanged values stops here, so nothing is written and a running
  // monitor is not restarted.
  if (!chosen || *chosen == before) return;
  SaveRecordStartValues(c.services.settings, *chosen);
  // A prepared recording takes them from its next Record on; its input keeps the new pre-roll.
  Transport& transport = c.transport;
  // With no monitor and no monitor error there is no input to update; the stored values are read
  // by the next StartInputMonitor. After a failed open the code goes on, so the input is tried
  // again.
  if (!transport.monitoring() && transport.monitorError() == DeviceError::None) return;
  transport.setRecordStart(RecordStartInFrames(*chosen, transport.sampleRate()));
  transport.startMonitor();  // during a recording: for the stretches after it
  ShowInputMonitor(c);
}
