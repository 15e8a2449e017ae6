#include "record/NewRecording.h"

#include "app/frmMain.h"

// Not built yet: the command does nothing.
void mnuFileNew_Click(frmMain&) {}
