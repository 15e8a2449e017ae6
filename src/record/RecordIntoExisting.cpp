#include "record/RecordIntoExisting.h"

#include "app/frmMain.h"

// Not built yet: the command does nothing.
void mnuOptionRecoadFlag_Click(frmMain&) {}
