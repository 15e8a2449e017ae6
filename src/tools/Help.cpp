#include "tools/Help.h"

#include "app/frmMain.h"

// Not built yet: the command does nothing.
void mnuHelpView_Click(frmMain&) {}
