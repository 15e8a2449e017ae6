#include "wav/WavLoader.h"

#include <QAction>
#include <QSlider>

#include "app/Settings.h"
#include "app/SystemHelpers.h"
#include "app/frmMain.h"
#include "edit/Marks.h"
#include "transport/Transport.h"
#include "transport/TransportEvents.h"
#include "platform/AppInfo.h"
#include "platform/SettingsStore.h"
#include "files/WavReadMessages.h"

void LoadWavFile(frmMain& f) {
  ProgramState& s = f.state;
  // The callers have already named the new file in CurrentFile. One that is missing, cannot be
  // read or is no WAV file is refused with the same message the properties dialog gives, before
  // anything changes: the file still open in the control stays the current one.
  if (!CheckWavFile(f.services.dialogs, f.services.app.Title(), s.CurrentFile)) {
    s.CurrentFile = f.transport->fileName();
    return;
  }
  const QString folder = FolderOf(f.services.files, s.CurrentFile);

  f.transport->close();
  // Closing lets go of any recording the user agreed to discard: nothing is unsaved any more.
  f.state.unsaved = false;
  f.transport->setFileName(s.CurrentFile);
  f.CommonDialog1.InitDir = folder;
  f.transport->setWait(false);
  // What the device makes of the file shows in its mode and error; the window is updated anyway.
  f.transport->open();

  // The option's check mark is cleared on every load, while the option itself stays as it was.
  f.mnuOptionRecoadFlag->setChecked(false);
  f.transport->setRecordEnabled(s.RecordIntoExisting == 1);

  f.setWindowTitle(s.CurrentFile + QStringLiteral(" - ") + f.services.app.ProductName());
  f.setPanelText(QStringLiteral("Msg"), s.CurrentFile);
  MarkReset(f);
  // A file loaded for playing can be sought at once, also after File > New had set up a recording.
  SetRecordingUnderWay(f.context(), false);

  // The format keys keep the format of new recordings, not that of the file just loaded.
  SettingsStore& store = f.services.settings;
  store.SaveSetting(settings::kApp, settings::kSection, settings::kDir, folder);
  store.SaveSetting(settings::kApp, settings::kSection, settings::kFrequency, QString::number(s.Frequency));
  store.SaveSetting(settings::kApp, settings::kSection, settings::kBitsPerSecond, QString::number(s.BitsPerSample));
  store.SaveSetting(settings::kApp, settings::kSection, settings::kChannel, QString::number(s.Channels));
  store.SaveSetting(settings::kApp, settings::kSection, settings::kInterval, QString::number(s.Interval));

  f.PR_REFRESH();
}
