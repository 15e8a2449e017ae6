#pragma once
// The audio format dialog and its menu command.
#include <QString>
#include <cstdint>

class frmMain;

void mnuOptionAudioPropaty_Click(frmMain& f);
