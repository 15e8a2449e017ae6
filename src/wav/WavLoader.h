#pragma once
// Loads CurrentFile into the media control and brings the window up to date.
#include <QString>
#include <cstdint>

class frmMain;

void LoadWavFile(frmMain& f);
