#include "wav/WavProperties.h"

#include "app/frmMain.h"

// Not built yet: the command does nothing.
void mnuFileProperties_Click(frmMain&) {}
