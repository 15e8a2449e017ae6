#include "tools/SoundSystem.h"

#include "app/frmMain.h"

// Not built yet: the command does nothing.
void mnuOptionLunchRecoadingContorol_Click(frmMain&) {}
void mnuOptionShowDllVersion_Click(frmMain&) {}
