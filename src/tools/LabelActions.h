#pragma once
// Double-clicks on the length and position labels.
#include <QString>
#include <cstdint>

class frmMain;

void Label1_DblClick(frmMain& f, int16_t index);
