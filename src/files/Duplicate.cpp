#include "files/Duplicate.h"

#include "app/frmMain.h"

// Not built yet: the command does nothing.
void mnuFileCopy_Click(frmMain&) {}
