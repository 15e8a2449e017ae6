#include "tools/LabelActions.h"

#include "app/frmMain.h"

// Not built yet: the command does nothing.
void Label1_DblClick(frmMain&, int16_t index) {}
