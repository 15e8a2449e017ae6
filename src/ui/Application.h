#pragma once
// Start-up of the whole program: Qt, its Japanese translation, the platform services and the
// main window, and the event loop until the window unloads.
int RunVosket(int argc, char** argv);

// Loads Qt's own Japanese texts (はい, いいえ, キャンセル) into the running application.
void InstallJapaneseTranslation();

// Sets the application's font before any widget is built: an installed CJK family for the
// Japanese texts, else the default stays.
void UseInterfaceFont();
