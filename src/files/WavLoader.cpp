// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/WavLoader.h"
#include "context/ErrorTexts.h"

#include <QCoreApplication>

#include "context/AppContext.h"
#include "context/Refresh.h"
#include "context/Settings.h"
#include "context/SystemHelpers.h"
#include "files/LostTakeRecovery.h"
#include "files/RecentFiles.h"
#include "files/WavReadMessages.h"
#include "platform/AppInfo.h"
#include "platform/Dialogs.h"
#include "platform/SettingsStore.h"
#include "transport/Transport.h"
#include "wav/RiffReader.h"

bool LoadWavFile(AppContext& c, const QString& path) {
  ProgramState& s = c.state;
  Transport& transport = c.transport;
  // No file opens over a paused recording, which the caller has had the user give up already.
  if (transport.state() == Transport::State::RecordPaused) transport.close();
  // The device reads the file's header once: a file that is missing, cannot be read or is no WAV
  // file is refused with the message the properties dialog gives, before anything changes.
  WavFileRefusal refused;
  transport.open(path, &refused);
  if (refused.refused()) {
    c.services.dialogs.message(
        {c.services.app.Title(), WavRefusalText(refused, path), MsgIcon::None, MsgButtons::Ok, MsgResult::Ok});
    return false;
  }
  // What the device makes of the file shows in its mode and error; the window is updated anyway.
  // Opening let go of any recording the user agreed to discard: nothing is unsaved any more.
  c.document.open(path);
  const QString folder = FolderOf(c.services.files, path);
  c.fileDialog.InitDir = folder;

  // The option's check mark is cleared on every load, while the option itself stays as it was.
  c.view.setOptionChecked(MainView::Option::RecordIntoExisting, false);
  transport.setRecordEnabled(s.RecordIntoExisting == 1);

  c.view.setPanelText(MainView::Panel::Message, path);
  // A file loaded for playing can be sought at once, also after File > New had set up a recording.
  c.document.setRecordingUnderWay(false);

  // The format keys keep the format of new recordings, not that of the file just loaded; they are
  // written on every load, so that a format the command line gave is the next start's too.
  SettingsStore& store = c.services.settings;
  store.SaveSetting(settings::kApp, settings::kSection, settings::kDir, folder);
  store.SaveSetting(settings::kApp, settings::kSection, settings::kFrequency, QString::number(s.Frequency));
  store.SaveSetting(settings::kApp, settings::kSection, settings::kBitsPerSample, QString::number(s.BitsPerSample));
  store.SaveSetting(settings::kApp, settings::kSection, settings::kChannel, QString::number(s.Channels));
  store.SaveSetting(settings::kApp, settings::kSection, settings::kFormatTag, QString::number(s.FormatTag == 3 ? 3 : 1));
  store.SaveSetting(settings::kApp, settings::kSection, settings::kInterval, QString::number(s.Interval));

  // A lost recording opened to listen to lives in the temporary folder until it is saved.
  if (!c.listenedLostTake || c.listenedLostTake->take.path != path) RememberRecentFile(store, path);

  RefreshAfterOpen(c);
  // A file whose header reads well may still be one the device cannot open (a coding nothing here
  // decodes): the window shows it as loaded, so the user is told why it stays silent.
  if (transport.error() != DeviceError::None)
    c.message(QCoreApplication::translate("WavLoader", "指定のファイルを開けませんでした。\nFile= %1\n%2")
                  .arg(path, ErrorMessage(transport)),
              MsgIcon::Error);
  return true;
}
