#pragma once
// Start-up of the whole program: Qt, its Japanese translation, the platform services and the
// main window, and the event loop until the window unloads.
int RunVosket(int argc, char** argv);

// Loads Qt's own Japanese texts (はい, いいえ, キャンセル) into the running application.
void InstallJapaneseTranslation();

// Sets the application's font before any widget is built: an installed CJK family for the
// Japanese texts, else the default stays.
void UseInterfaceFont();

// Sets the application's style: the default one, whose toolbar and menu-bar overflow icons are
// read only when such a button is first drawn. Reading them at once has every image plug-in
// loaded while the main window is built.
void UseInterfaceStyle();
