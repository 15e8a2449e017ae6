#pragma once
// File > 保管: writes the recording to its target.
#include <QString>
#include <QtGlobal>

class frmMain;

void mnuFileSave_Click(frmMain& f);
// Size in bytes of the largest take file of the sound device ("~mci....tmp", any letter case) in
// the temporary folders; 0 when there is none or no folder can be listed.
qint64 GetMciOcxTempFileSize(frmMain& f);
