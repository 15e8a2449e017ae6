// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The input and output devices that recordings and plays use: the user's stored choice (device
// name and host API), the command line's /IN and /OUT words, and the fallback to the default.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/AudioBackend.h"

struct AppContext;
class SettingsStore;

// One direction's choice as stored; an empty name is the system default.
struct DeviceChoice {
  QString name;
  QString hostApi;
  bool operator==(const DeviceChoice&) const = default;
};

DeviceChoice LoadDeviceChoice(SettingsStore& store, StreamDirection direction);
void SaveDeviceChoice(SettingsStore& store, StreamDirection direction, const DeviceChoice& choice);

// The listed device the stored choice names (same name and host API), if it is there.
std::optional<AudioDevice> FindChosenDevice(const std::vector<AudioDevice>& devices, const DeviceChoice& choice);

// The device a command-line word names: its name or description, whole or the start of either,
// ignoring case; a whole match wins over a start.
std::optional<AudioDevice> FindDeviceByWord(const std::vector<AudioDevice>& devices, const QString& word);

// Lists the devices and gives the transport the stored choices. A stored device that is missing
// leaves that direction on the default (its name in MissingInputDevice or MissingOutputDevice),
// with one message in the status bar; the stored choice is kept for when the device comes back.
// Runs once, after the window's first frame is drawn: the listing starts the sound system.
void applyStoredDevices(AppContext& c);
// The message that the default devices are used for the missing ones named.
QString DefaultDeviceUsedText(const QStringList& missing);

// Options > 入出力デバイス: the dialog on the listed devices; OK stores the choice and uses it from
// the next recording or play on.
void onOptionDevices(AppContext& c);

// Gives the transport the devices of the command line's /IN and /OUT words, over the stored ones.
// Returns the refusal to show when a word names no device, else an empty text.
QString applyCommandLineDevices(AppContext& c);
