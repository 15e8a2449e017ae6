#include "files/DragDrop.h"

#include "app/frmMain.h"

// Not built yet: the command does nothing.
void InstallDropTargets(frmMain&) {}
