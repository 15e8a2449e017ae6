#pragma once
// Help > VOSKETについて: the About box.
#include <QString>
#include <cstdint>

class frmMain;

void mnuHelpAbout_Click(frmMain& f);
