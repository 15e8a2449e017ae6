// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PlatformServices.h"

// Binds one run's services together: null dialogs fall back to qtDialogs_, and services_, declared
// last, is initialised after everything it draws on.
PlatformServices::PlatformServices(Dialogs* dialogs, const QString& settingsFolder, ModalDialogs* modalDialogs)
    : settings_(settingsFolder),
      audio_(MakeAudioBackend()),
      services_{dialogs ? *dialogs : qtDialogs_, settings_, files_, system_, desktop_, info_, *audio_,
                modalDialogs ? *modalDialogs : qtDialogs_, sleepInhibitor_, clock_} {}
