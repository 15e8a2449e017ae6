// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tab and Shift+Tab stop once in a group of radio buttons, at its choice in effect, as on other
// desktops; the arrow keys then choose within the group (Qt moves the choice with the focus only
// from the checked button). A group is the auto-exclusive buttons of one parent.
class QWidget;

// For every radio button under root, for as long as root lives.
void EnterRadioGroupsAtTheirChoice(QWidget& root);
