#pragma once
// Help > ヘルプ: opens the help page.
#include <QString>
#include <cstdint>

class frmMain;

void mnuHelpView_Click(frmMain& f);
