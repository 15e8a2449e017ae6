#include "edit/Cutting.h"

#include "app/frmMain.h"

// Not built yet: the command does nothing.
void mnuEditCutFrontMark_Click(frmMain&) {}
void mnuEditCutAfterMark_Click(frmMain&) {}
void mnuEditGetMarkGap_Click(frmMain&) {}
bool DeleteWave(frmMain&, const QString&, const QString&) { return false; }
