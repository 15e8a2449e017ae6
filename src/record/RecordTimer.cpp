#include "record/RecordTimer.h"

#include "app/frmMain.h"

// Not built yet: the command does nothing.
void mnuOptionSettingRecoadTimer_Click(frmMain&) {}
