#pragma once
// Loads CurrentFile into the media control and brings the window up to date; or refuses a file
// that is no readable WAV file with one message and leaves everything as it was.
#include <QString>
#include <cstdint>

class frmMain;

void LoadWavFile(frmMain& f);
