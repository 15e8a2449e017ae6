#pragma once
// Playing from a mark, and the three seconds up to a mark.
#include <QString>
#include <cstdint>

class frmMain;

void mnuEditPlayFromMark1_Click(frmMain& f);
void mnuEditPlayToMark1_Click(frmMain& f);
void mnuEditPlayFromMark2_Click(frmMain& f);
void mnuEditPlayToMark2_Click(frmMain& f);
