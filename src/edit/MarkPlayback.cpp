#include "edit/MarkPlayback.h"

#include "app/frmMain.h"

// Not built yet: the command does nothing.
void mnuEditPlayFromMark1_Click(frmMain&) {}
void mnuEditPlayToMark1_Click(frmMain&) {}
void mnuEditPlayFromMark2_Click(frmMain&) {}
void mnuEditPlayToMark2_Click(frmMain&) {}
