#pragma once
// The empty WAV file a new recording starts from, written for the recording format, with the
// message the user sees when it cannot be written.
#include <QString>

class Dialogs;
struct ProgramState;
struct Services;

// Writes the file at path for the Frequency, BitsPerSample and Channels of state (the tag is
// always PCM). True: the whole 44-byte file is on disk. False: the failure has been shown (OK only,
// no icon, the given title), and a file that this call created has been removed again. A format
// that cannot be written (negative values, or a block align or byte rate that does not fit its
// field) is refused before anything on disk is touched.
bool CreateNewPCMWav(Dialogs& dialogs, const QString& title, const QString& path, const ProgramState& state);
// The same with the program's dialogs and its application title.
bool CreateNewPCMWav(Services& services, const QString& path, const ProgramState& state);
