#include "record/DisplayInterval.h"

#include "app/frmMain.h"

// Not built yet: the command does nothing.
void mnuOptionSettingInterval_Click(frmMain&) {}
