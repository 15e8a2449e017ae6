#pragma once
// The record timer dialog and its menu command.
#include <QString>
#include <cstdint>

class frmMain;

void mnuOptionSettingRecoadTimer_Click(frmMain& f);
