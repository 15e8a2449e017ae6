// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The recording mixer and the audio library version.
#include <QString>
#include <QStringList>
#include <cstdint>

class Desktop;
struct AppContext;

// A mixer program and the arguments that open it on its recording view.
struct MixerCommand {
  QString program;  // full path as found on the PATH
  QStringList args;
};

// The first mixer of the desktop found on the PATH: pavucontrol on its recording tab, then
// pavucontrol-qt, GNOME's sound settings, and alsamixer's capture view in a terminal.
// program is empty when none is found.
MixerCommand FindRecordingMixer(Desktop& desktop);
// The name the message names when no mixer is found.
inline const QString kPreferredMixer = QStringLiteral("pavucontrol");

// The version message for a 16-bit version (major in the high byte, minor in the low byte):
// "<library>のﾊﾞｰｼﾞｮﾝ", a line break, " Ver 3.010" for 778.
QString LibraryVersionText(const QString& library, uint16_t version);

// Options > 録音コントロール: starts the recording mixer; a missing or failing one is reported.
void onOptionLaunchRecordingControl(AppContext& c);
// Options > the audio library's version.
void onOptionShowDllVersion(AppContext& c);
