#include "tools/AboutBox.h"

#include "app/frmMain.h"

// Not built yet: the command does nothing.
void mnuHelpAbout_Click(frmMain&) {}
