#pragma once
// File > 読み込み: asks for a WAV file and loads it.
#include <QString>
#include <cstdint>

class frmMain;

void mnuFileLoad_Click(frmMain& f);
