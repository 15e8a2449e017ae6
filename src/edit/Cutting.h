#pragma once
// Cutting the current file on disk by the marks.
#include <QString>
#include <cstdint>

class frmMain;

void mnuEditCutFrontMark_Click(frmMain& f);
void mnuEditCutAfterMark_Click(frmMain& f);
void mnuEditGetMarkGap_Click(frmMain& f);
