// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Start-up of the whole program: Qt, the translation for the user's language, the platform
// services and the main window, and the event loop until the window unloads.
int RunVosket(int argc, char** argv);

// Readies the running application for the main window, before any widget is built: its name,
// the program's and Qt's translation for the user's language (app/ProgramTranslation.h), the interface font (an installed CJK family for the Japanese texts, else
// the default) and the style (the default one, whose toolbar and menu-bar overflow icons are read
// only when such a button is first drawn: reading them at once has every image plug-in loaded
// while the main window is built).
void PrepareApplication();
