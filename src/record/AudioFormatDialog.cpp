/*
 * Runs the audio format dialog and then stores the recording format held in the program state as
 * text settings.
 */
#include "record/AudioFormatDialog.h"

#include "app/Settings.h"
#include "app/frmMain.h"
#include "platform/Dialogs.h"
#include "platform/ModalDialogs.h"
#include "platform/SettingsStore.h"
#include "record/WAVTYPE.h"

void mnuOptionAudioPropaty_Click(frmMain& f) {
  {
    // The block ends the dialog's life before the settings are written; what the user chose is
    // already in the program state by then.
    WAVTYPE dialog(f);
    f.services.modalDialogs.runModal(dialog);
  }
  // Written whichever button closed the dialog; after CANCEL they hold the unchanged values.
  SettingsStore& store = f.services.settings;
  store.SaveSetting(settings::kApp, settings::kSection, settings::kFrequency, QString::number(f.state.Frequency));
  store.SaveSetting(settings::kApp, settings::kSection, settings::kBitsPerSecond, QString::number(f.state.BitsPerSample));
  store.SaveSetting(settings::kApp, settings::kSection, settings::kChannel, QString::number(f.state.Channels));
}
