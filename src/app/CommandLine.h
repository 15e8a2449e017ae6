#pragma once
// The command line: its words, and the play or record run it asks for.
#include <QString>
#include <cstdint>

class frmMain;

void CheckArrgment(frmMain& f);
void StartCommandLinePlay(frmMain& f);
void StartCommandLineRecord(frmMain& f);
void FinishCommandLineRun(frmMain& f);
