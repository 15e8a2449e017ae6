#pragma once
// The buttons of both toolbars, dispatched by key to the menu commands.
#include <QString>
#include <cstdint>

class frmMain;

void BuildToolbars(frmMain& f);
void Toolbar_ButtonClick(frmMain& f, const QString& key);
