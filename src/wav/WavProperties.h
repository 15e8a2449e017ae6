#pragma once
// File > プロパティ: the properties dialog of the current file.
#include <QString>
#include <cstdint>

class frmMain;

void mnuFileProperties_Click(frmMain& f);
