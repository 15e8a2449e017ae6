#include "media/TransportEvents.h"

#include "app/frmMain.h"

// Not built yet: the command does nothing.
void ConnectTransportEvents(frmMain&) {}
void StatusStep(frmMain&) {}
void OnRecordButton(frmMain&) {}
