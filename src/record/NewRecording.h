#pragma once
// File > 新規: prepares a new recording in the recording format.
#include <QString>
#include <cstdint>

class frmMain;

void mnuFileNew_Click(frmMain& f);
