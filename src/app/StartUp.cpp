// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StartUp.h"

#include <QCoreApplication>
#include <cstdint>

#include "context/AppContext.h"
#include "app/CommandLine.h"
#include "context/Settings.h"
#include "context/SystemHelpers.h"
#include "engine/KeptVersion.h"
#include "platform/FileSystem.h"
#include "platform/SettingsStore.h"
#include "recording/RecordingOptions.h"
#include "recording/ScheduledStart.h"

namespace {
// The interval dialog caps only texts that round to more than its maximum, so it stores up to
// half a second more than that, in milliseconds.
constexpr int64_t kLongestStoredInterval = kMaxDisplayIntervalSeconds * 1000 + 500;

void readStartupSettings(ProgramState& state, SettingsStore& store) {
  constexpr int64_t kLongMax = INT32_MAX, kIntMax = INT16_MAX;
  if (state.Frequency == 0) state.Frequency = static_cast<int32_t>(StoredWholeNumber(store, settings::kFrequency, 1, kLongMax));
  if (state.BitsPerSample == 0) state.BitsPerSample = static_cast<int16_t>(StoredWholeNumber(store, settings::kBitsPerSample, 1, kIntMax));
  if (state.Channels == 0) state.Channels = static_cast<int16_t>(StoredWholeNumber(store, settings::kChannel, 1, kIntMax));
  // The coding comes with the bits: from the command line's /B, else stored, else PCM.
  if (state.FormatTag == 0) state.FormatTag = StoredWholeNumber(store, settings::kFormatTag, 1, 3) == 3 ? 3 : 1;
  if (state.Interval == 0) state.Interval = static_cast<int32_t>(StoredWholeNumber(store, settings::kInterval, 0, kLongestStoredInterval));
  if (state.RecTimer == 0) state.RecTimer = static_cast<int32_t>(StoredWholeNumber(store, settings::kRecTimer, 0, kLongMax));
  if (state.Frequency == 0) state.Frequency = 44100;
  if (state.BitsPerSample == 0) state.BitsPerSample = 16;
  if (state.Channels == 0) state.Channels = 2;
  if (state.FormatTag == 3 && state.BitsPerSample != 32) state.FormatTag = 1;  // float is 32 bits only
  if (state.Interval == 0) state.Interval = 100;
}
}  // namespace

void startUp(AppContext& c) {
  ProgramState& state = c.state;
  Services& services = c.services;
  state.StatusCycleLength = 5;
  c.fileDialog.CancelError = true;
  c.fileDialog.DefaultExt = QStringLiteral(".WAV");
  c.fileDialog.Filter = QCoreApplication::translate("StartUp", "ｳｴｰﾌﾞﾌｧｲﾙ(*.WAV)|*.WAV");
  state.TempDrive = GetTempDrive(services.system);
  c.view.setText(MainView::Text::DiskFree, FreeSpaceText(services.system, state.TempDrive));
  state.FormatTag = 0;  // the command line's /B or the stored setting decides (readStartupSettings)
  state.commandLineRun = CommandLineRun::None;
  state.closeWhenDone = false;
  state.RecordIntoExisting = 0;

  // What a program of this user that was killed kept for undoing its cuts has no owner any more.
  RemoveKeptVersionsOfEndedProcesses();
  readCommandLine(c);

  if (!services.files.FolderExists(c.fileDialog.InitDir)) {
    const QString dir = services.settings.GetSetting(settings::kApp, settings::kSection, QStringLiteral("DIR"), QString());
    if (services.files.FolderExists(dir)) c.fileDialog.InitDir = dir;
  }
  readStartupSettings(state, services.settings);
  ReadStartTimeAtStartUp(c);

  // The timer and interval items show whether each is on.
  c.view.setOptionChecked(MainView::Option::RecordTimer, state.RecTimer != 0 || state.RecStart.isValid());
  c.view.setOptionChecked(MainView::Option::DisplayInterval, state.Interval != 0);
}
