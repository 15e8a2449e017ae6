#pragma once
// One command string to the sound device, with its error code and, unless quiet, the device's
// text for a failure in a box titled "MCIのエラー". It never fails on its own: the caller decides
// from the code what to do next.
#include <QString>
#include <cstdint>

class Dialogs;
class CommandChannel;
class frmMain;

// Sends command on channel; returns 0 or the mci:: error code. With quiet 0 a failure (a code
// above 0) shows its DeviceErrorText with the information icon; any other quiet shows nothing.
int SendMciString(Dialogs& dialogs, CommandChannel& channel, const QString& command, int16_t quiet);

// The same on the main window's channel and dialogs.
int SendMciString(frmMain& f, const QString& command, int16_t quiet);

// The main window's command-string channel: a child of the window, made on first use and alive as
// long as the window, so aliases stay open between calls until closed.
CommandChannel& MainMciChannel(frmMain& f);
