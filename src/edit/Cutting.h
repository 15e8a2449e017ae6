#pragma once
// Cutting the current file on disk by the marks.
#include <QString>
#include <cstdint>
#include <optional>

class frmMain;

void mnuEditCutFrontMark_Click(frmMain& f);
void mnuEditCutAfterMark_Click(frmMain& f);
void mnuEditGetMarkGap_Click(frmMain& f);

// Removes the range fromMs..toMs (no toMs: to the end) from file, saves it in place and reopens it
// in the media control. The device takes whole milliseconds: the commands round a typed mark's
// fraction away before. Failures are reported to the user here; the result tells whether the file
// was cut.
bool DeleteWave(frmMain& f, const QString& file, int32_t fromMs, std::optional<int32_t> toMs = {});
