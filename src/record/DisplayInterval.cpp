#include "record/DisplayInterval.h"

#include <QAction>

#include "app/Settings.h"
#include "app/frmMain.h"
#include "transport/Transport.h"
#include "platform/Dialogs.h"
#include "platform/ModalDialogs.h"
#include "platform/SettingsStore.h"
#include "record/INTERVAL.h"

void mnuOptionSettingInterval_Click(frmMain& f) {
  {
    INTERVAL dialog(f);
    f.services.modalDialogs.runModal(dialog);
  }
  // Applied at once, also to a playback or recording in progress; 0 stops the displays.
  f.transport->setUpdateInterval(f.state.Interval);
  f.services.settings.SaveSetting(settings::kApp, settings::kSection, settings::kInterval,
                                  QString::number(f.state.Interval));
  f.mnuOptionSettingInterval->setChecked(f.state.Interval != 0);
}
