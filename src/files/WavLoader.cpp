#include "files/WavLoader.h"

#include "app/AppContext.h"
#include "app/Refresh.h"
#include "app/Settings.h"
#include "app/SystemHelpers.h"
#include "editing/Marks.h"
#include "files/WavReadMessages.h"
#include "platform/AppInfo.h"
#include "platform/SettingsStore.h"
#include "transport/Transport.h"
#include "transport/TransportEvents.h"

void LoadWavFile(AppContext& c) {
  ProgramState& s = c.state;
  // The callers have already named the new file in CurrentFile. One that is missing, cannot be
  // read or is no WAV file is refused with the same message the properties dialog gives, before
  // anything changes: the file still open in the transport stays the current one.
  if (!CheckWavFile(c.services.dialogs, c.services.app.Title(), s.CurrentFile)) {
    s.CurrentFile = c.transport.fileName();
    return;
  }
  const QString folder = FolderOf(c.services.files, s.CurrentFile);

  c.transport.close();
  // Closing lets go of any recording the user agreed to discard: nothing is unsaved any more.
  s.unsaved = false;
  c.transport.setFileName(s.CurrentFile);
  c.fileDialog.InitDir = folder;
  // What the device makes of the file shows in its mode and error; the window is updated anyway.
  c.transport.open();

  // The option's check mark is cleared on every load, while the option itself stays as it was.
  c.view.setOptionChecked(MainView::Option::RecordIntoExisting, false);
  c.transport.setRecordEnabled(s.RecordIntoExisting == 1);

  c.view.setTitle(s.CurrentFile + QStringLiteral(" - ") + c.services.app.ProductName());
  c.view.setPanelText(MainView::Panel::Message, s.CurrentFile);
  MarkReset(c);
  // A file loaded for playing can be sought at once, also after File > New had set up a recording.
  SetRecordingUnderWay(c, false);

  // The format keys keep the format of new recordings, not that of the file just loaded.
  SettingsStore& store = c.services.settings;
  store.SaveSetting(settings::kApp, settings::kSection, settings::kDir, folder);
  store.SaveSetting(settings::kApp, settings::kSection, settings::kFrequency, QString::number(s.Frequency));
  store.SaveSetting(settings::kApp, settings::kSection, settings::kBitsPerSample, QString::number(s.BitsPerSample));
  store.SaveSetting(settings::kApp, settings::kSection, settings::kChannel, QString::number(s.Channels));
  store.SaveSetting(settings::kApp, settings::kSection, settings::kInterval, QString::number(s.Interval));

  RefreshAfterOpen(c);
  // A file whose header reads well may still be one the device cannot open (a coding nothing here
  // decodes): the window shows it as loaded, so the user is told why it stays silent.
  if (c.transport.error() != 0)
    c.message(QStringLiteral("指定のファイルを開けませんでした。\nFile= ") + s.CurrentFile + QStringLiteral("\n") +
                  c.transport.errorMessage(),
              MsgIcon::Error);
}
