#include "record/SaveRecording.h"

#include "app/frmMain.h"

// Not built yet: the command does nothing.
void mnuFileSave_Click(frmMain&) {}
