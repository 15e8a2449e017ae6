#include "files/OpenFile.h"

#include "app/frmMain.h"

// Not built yet: the command does nothing.
void mnuFileLoad_Click(frmMain&) {}
