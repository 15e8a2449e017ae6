#pragma once
// File > ファイルの複製: copies the open file and works on the copy.
#include <QString>
#include <cstdint>

class frmMain;

void mnuFileCopy_Click(frmMain& f);
