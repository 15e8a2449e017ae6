// SPDX-License-Identifier: GPL-3.0-or-later
#include "context/AudioDevices.h"

#include <QCoreApplication>
#include <QStringList>

#include "context/AppContext.h"
#include "context/ProgramDialogs.h"
#include "context/ProgramState.h"
#include "context/Services.h"
#include "context/Settings.h"
#include "engine/WaveDevice.h"
#include "platform/SettingsStore.h"
#include "transport/Transport.h"

namespace {

// Turns three sources of a device choice, the settings, the dialog and the command line, into the
// two names in ProgramState, which GiveTransportDevices then hands to the transport. The
// devicesApplied flag lets applyStoredDevices do its work once; the dialog sets it too, so that a
// later call does not resolve the settings again. The command-line path calls applyStoredDevices
// itself, then replaces only the directions that have a word.
QString NameKey(StreamDirection d) {
  return d == StreamDirection::Capture ? settings::kInputDevice : settings::kOutputDevice;
}
QString HostKey(StreamDirection d) {
  return d == StreamDirection::Capture ? settings::kInputHostApi : settings::kOutputHostApi;
}

// Passes both directions together, so a caller that changes one name must leave the other as it
// should stay.
void GiveTransportDevices(AppContext& c) {
  c.transport.device().setDevices(c.state.InputDevice, c.state.OutputDevice);
}

}  // namespace

DeviceChoice LoadDeviceChoice(SettingsStore& store, StreamDirection direction) {
  return {store.GetSetting(settings::kApp, settings::kSection, NameKey(direction), QString()),
          store.GetSetting(settings::kApp, settings::kSection, HostKey(direction), QString())};
}

void SaveDeviceChoice(SettingsStore& store, StreamDirection direction, const DeviceChoice& choice) {
  store.SaveSetting(settings::kApp, settings::kSection, NameKey(direction), choice.name);
  store.SaveSetting(settings::kApp, settings::kSection, HostKey(direction), choice.hostApi);
}

// Compares exactly, case included; a device of the same name under another host API does not
// count.
std::optional<AudioDevice> FindChosenDevice(const std::vector<AudioDevice>& devices, const DeviceChoice& choice) {
  for (const AudioDevice& d : devices) {
    if (d.name == choice.name && d.hostApi == choice.hostApi) return d;
  }
  return std::nullopt;
}

// Two passes, so that list order cannot let a start beat a whole match: with "USB Mic 2" listed
// before "USB Mic", the word "usb mic" gives the second. Among several starts the first listed
// wins.
std::optional<AudioDevice> FindDeviceByWord(const std::vector<AudioDevice>& devices, const QString& word) {
  // Every string starts with the empty string, so without this test an empty word would pick the
  // first listed device.
  if (word.isEmpty()) return std::nullopt;
  for (const AudioDevice& d : devices) {
    if (d.name.compare(word, Qt::CaseInsensitive) == 0 || d.description.compare(word, Qt::CaseInsensitive) == 0) {
      return d;
    }
  }
  for (const AudioDevice& d : devices) {
    if (d.name.startsWith(word, Qt::CaseInsensitive) || d.description.startsWith(word, Qt::CaseInsensitive)) return d;
  }
  return std::nullopt;
}

QString DefaultDeviceUsedText(const QStringList& missing) {
  // The separator closes one bracket and opens the next, while the message supplies the outer
  // pair: A and B become 「A」「B」.
  const QString names = missing.join(QCoreApplication::translate("AudioDevices", "」「"));
  return QCoreApplication::translate("AudioDevices", "デバイス「%1」が見つからないため、既定のデバイスを使います。").arg(names);
}

void applyStoredDevices(AppContext& c) {
  ProgramState& s = c.state;
  if (s.devicesApplied) return;
  s.devicesApplied = true;
  // Returns the name to use, empty for the default; missing is written only when a stored name is
  // not in the list.
  auto resolve = [&](StreamDirection direction, QString& missing) -> QString {
    const DeviceChoice choice = LoadDeviceChoice(c.services.settings, direction);
    // With no stored name this direction is not listed at all.
    if (choice.name.isEmpty()) return {};
    if (FindChosenDevice(c.services.audio.devices(direction), choice)) return choice.name;
    missing = choice.name;
    return {};
  };
  s.InputDevice = resolve(StreamDirection::Capture, s.MissingInputDevice);
  s.OutputDevice = resolve(StreamDirection::Playback, s.MissingOutputDevice);
  GiveTransportDevices(c);
  QStringList missing;
  for (const QString& name : {s.MissingInputDevice, s.MissingOutputDevice}) {
    if (!name.isEmpty()) missing << name;
  }
  if (!missing.isEmpty()) c.view.setPanelText(MainView::Panel::Message, DefaultDeviceUsedText(missing));
}

void onOptionDevices(AppContext& c) {
  SettingsStore& store = c.services.settings;
  AudioBackend& audio = c.services.audio;
  const DeviceDialogValues shown{audio.devices(StreamDirection::Capture), audio.devices(StreamDirection::Playback),
                                 LoadDeviceChoice(store, StreamDirection::Capture),
                                 LoadDeviceChoice(store, StreamDirection::Playback)};
  const std::optional<DeviceDialogValues> chosen = c.programDialogs.askDevices(shown);
  // Cancelled: settings, state and transport stay as they were.
  if (!chosen) return;
  SaveDeviceChoice(store, StreamDirection::Capture, chosen->input);
  SaveDeviceChoice(store, StreamDirection::Playback, chosen->output);
  c.state.InputDevice = chosen->input.name;
  c.state.OutputDevice = chosen->output.name;
  c.state.devicesApplied = true;
  GiveTransportDevices(c);
  // The meter of a prepared recording listens to the chosen input from now on.
  if (c.transport.monitoring() && c.transport.state() == Transport::State::Stopped) c.transport.startMonitor();
}

QString applyCommandLineDevices(AppContext& c) {
  applyStoredDevices(c);
  ProgramState& s = c.state;
  // The rows hold references, so assigning to device below writes straight into ProgramState.
  const struct {
    StreamDirection direction;
    const QString& word;
    QString& device;
    const char* keyword;
  } words[] = {{StreamDirection::Capture, s.commandLineInput, s.InputDevice, "/IN"},
               {StreamDirection::Playback, s.commandLineOutput, s.OutputDevice, "/OUT"}};
  for (const auto& w : words) {
    if (w.word.isEmpty()) continue;
    const std::optional<AudioDevice> found = FindDeviceByWord(c.services.audio.devices(w.direction), w.word);
    if (!found) {
      return QCoreApplication::translate("AudioDevices", "コマンドラインの「%1」のデバイスが見つかりません。\n名前= %2")
          .arg(QString::fromLatin1(w.keyword), w.word);
    }
    // Keeps the device's full listed name, not the word, which may be only its start or its
    // description.
    w.device = found->name;
  }
  GiveTransportDevices(c);
  return {};
}
