#include "wav/WavLoader.h"

#include "app/frmMain.h"

// Not built yet: the command does nothing.
void LoadWavFile(frmMain&) {}
