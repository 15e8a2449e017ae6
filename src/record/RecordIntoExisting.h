#pragma once
// The option that allows recording into files opened from disk.
#include <QString>
#include <cstdint>

class frmMain;

void mnuOptionRecoadFlag_Click(frmMain& f);
