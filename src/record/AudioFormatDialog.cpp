#include "record/AudioFormatDialog.h"

#include "app/frmMain.h"

// Not built yet: the command does nothing.
void mnuOptionAudioPropaty_Click(frmMain&) {}
