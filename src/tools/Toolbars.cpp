#include "tools/Toolbars.h"

#include "app/frmMain.h"

// Not built yet: the command does nothing.
void BuildToolbars(frmMain&) {}
void Toolbar_ButtonClick(frmMain&, const QString& key) {}
