#pragma once
// File > 保管: writes the recording to its target.
#include <QString>
#include <cstdint>

class frmMain;

void mnuFileSave_Click(frmMain& f);
