#pragma once
// File > 新規: prepares a new recording in the recording format.
#include <QString>

class frmMain;
struct ProgramState;

void mnuFileNew_Click(frmMain& f);
// The recording format as the status bar shows it: "f=44100Hz  16bit Sampling  Stereo".
QString RecordingFormatText(const ProgramState& s);
