#pragma once
// Cutting the current file on disk by the marks.
#include <QString>
#include <cstdint>

class frmMain;

void mnuEditCutFrontMark_Click(frmMain& f);
void mnuEditCutAfterMark_Click(frmMain& f);
void mnuEditGetMarkGap_Click(frmMain& f);

// Removes the range from..to (millisecond texts) from the current file, saves the file in place
// and reopens it in the media control. Failures are reported to the user here; the result tells
// whether the file was cut.
bool DeleteWave(frmMain& f, const QString& from, const QString& to);
