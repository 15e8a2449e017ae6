#pragma once
// The recording mixer and the audio library version.
#include <QString>
#include <cstdint>

class frmMain;

void mnuOptionLunchRecoadingContorol_Click(frmMain& f);
void mnuOptionShowDllVersion_Click(frmMain& f);
