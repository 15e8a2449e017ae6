// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the user is told when a file is no WAV file the program can use: one message box for each
// check of the reader (RiffReader.h), and the reading of a file with that message on failure.
#include <QString>
#include <optional>

#include "wav/RiffReader.h"

class Dialogs;

// The text of the message box for a failure of the file at path.
QString WavHeaderErrorText(WavHeaderError error, const QString& path);
// The same for a file refused before it was used: where it is, or its header's failure.
QString WavRefusalText(const WavFileRefusal& refusal, const QString& path);

// Reads the header of the file at path. On failure the message has been shown (OK only, no icon,
// the given title), after the file was closed again, and the result is empty.
std::optional<WavHeaderInfo> ReadWavHeader(Dialogs& dialogs, const QString& title, const QString& path);

// The checks a file passes before the program uses it as a WAV file: it is there, it can be read
// (not a folder, a pipe, a file without read permission), and ReadWavHeader accepts it. On
// failure the one message has been shown, as by ReadWavHeader.
std::optional<WavHeaderInfo> CheckWavFile(Dialogs& dialogs, const QString& title, const QString& path);
