#pragma once
// The media control's notifications and the slider's seek, driving the displays.
#include <QString>
#include <cstdint>

class frmMain;

void ConnectTransportEvents(frmMain& f);
void StatusStep(frmMain& f);
void OnRecordButton(frmMain& f);
