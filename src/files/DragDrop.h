#pragma once
// Files dropped on the window or any of its controls.
#include <QString>
#include <cstdint>

class frmMain;

void InstallDropTargets(frmMain& f);
