#include "app/CommandLine.h"

#include "app/frmMain.h"

// Not built yet: the command does nothing.
void CheckArrgment(frmMain&) {}
void StartCommandLinePlay(frmMain&) {}
void StartCommandLineRecord(frmMain&) {}
void FinishCommandLineRun(frmMain&) {}
