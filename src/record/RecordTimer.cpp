/*
 * Runs the record timer dialog, then saves the timer and makes the menu's check mark show whether
 * one is set.
 */
#include "record/RecordTimer.h"

#include <QAction>
#include <QLabel>

#include "app/Settings.h"
#include "app/frmMain.h"
#include "platform/Dialogs.h"
#include "platform/ModalDialogs.h"
#include "platform/SettingsStore.h"
#include "record/REC_TIMER.h"

void mnuOptionSettingRecoadTimer_Click(frmMain& f) {
  {
    REC_TIMER dialog(f);
    f.services.modalDialogs.runModal(dialog);
  }
  // RecTimer is read back from the state, so after CANCEL the unchanged value is written again.
  f.services.settings.SaveSetting(settings::kApp, settings::kSection, settings::kRecTimer,
                                  QString::number(f.state.RecTimer));
  if (f.state.RecTimer != 0) {
    f.mnuOptionSettingRecoadTimer->setChecked(true);
    f.Label1[0]->setText(QStringLiteral("録音タイマー"));
  } else {
    // The label keeps its text until another display replaces it.
    f.mnuOptionSettingRecoadTimer->setChecked(false);
  }
}
