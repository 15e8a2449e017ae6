// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the program's own dialogs appear: centred on the window that owns them, then moved as
// little as needed to lie wholly within the usable area of the owner's screen, so that an owner
// near or past a screen edge never pushes a dialog out of reach.
class QWidget;

// Places dialog so each time it is shown on its parent, once its layout has fixed its size.
void CentreOnOwnerWhenShown(QWidget& dialog);
