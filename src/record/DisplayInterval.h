#pragma once
// The display interval dialog and its menu command.
#include <QString>
#include <cstdint>

class frmMain;

void mnuOptionSettingInterval_Click(frmMain& f);
