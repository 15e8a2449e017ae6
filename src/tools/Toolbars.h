#pragma once
// The buttons of both toolbars, dispatched by key to the menu commands.
#include <QString>
#include <cstdint>

class frmMain;

// Fills Toolbar1 and Toolbar2 with their keyed buttons and separators. Each button's QAction
// carries its key as data(); its click runs Toolbar_ButtonClick with that key.
void BuildToolbars(frmMain& f);
// Runs the menu command of the button with this key (exact, case-sensitive); other keys do nothing.
void Toolbar_ButtonClick(frmMain& f, const QString& key);
