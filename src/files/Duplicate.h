#pragma once
// File > ファイルの複製: copies the open file under a new name and works on the copy.
class frmMain;

void mnuFileCopy_Click(frmMain& f);
