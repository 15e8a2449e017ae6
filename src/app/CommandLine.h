// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line: its words, and the play or record run it asks for.
//
// The shell has already split the command line into words and removed its quotes, so each
// argument is one word. A word is compared with the keywords after its leading "/", "-" and blanks
// are dropped and it is upper-cased (/PLAY, -play and play are the same keyword); a word that is no
// keyword keeps them, so an absolute path stays absolute.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "engine/DeviceError.h"

struct AppContext;
struct ProgramState;

// The words of the program's argv after its own path, each with its bytes kept: a word that is no
// UTF-8 comes back as FileNameFromBytes gives it (LocalFileNames.h), so that as a file word it is
// refused and never taken for the file whose name Qt would decode it to.
QStringList CommandLineWords(int argc, const char* const* argv);

// Interprets the words into the flags, the file (commandLineFile) and, with the recording
// request, the format and the record timer of state. Returns the message to show when the words were refused (the flags
// are then cleared, and the program starts idle), else an empty text. A file word that cannot
// reach the file system as given is refused.
// now: the clock's time, from which /START's time of day is the next one.
QString ReadArguments(const QStringList& words, ProgramState& state, const QDateTime& now = QDateTime::currentDateTime());

// The local date and time of a /START value: "HH:MM" or "HH:MM:SS", the next such time after now
// (today or tomorrow), or that time on a date, "YYYY-MM-DD HH:MM[:SS]" or "YYYY-MM-DDTHH:MM[:SS]";
// nullopt for anything else.
std::optional<QDateTime> StartTimeOf(const QString& text, const QDateTime& now);

// Whole seconds of a time word such as "90", "2m30", "1h30m" or "1H30M15S"; nullopt when the
// result does not fit a signed 32-bit number.
std::optional<int32_t> GetSecond(const QString& text);

// --help (also -h, /?, -?) and --version: the text to print instead of starting the program.
enum class InfoRequest { None, Help, Version };
InfoRequest FindInfoRequest(const QStringList& words);
QString InfoText(InfoRequest request);

// Start-up steps and the completion duty of a command-line run.
// Reads the command line into the state; a refusal is shown as an information box. A command line
// with /CLOSE makes the run unattended (UnattendedDialogs): its boxes, this refusal included, go
// to standard error.
void readCommandLine(AppContext& c);
// Once the window is on the screen: starts the play or the recording asked for, or opens a file
// named without either. A closing run that was refused or cannot start ends here, the window
// closed and the program's status kRunStoppedEarlyStatus.
void startCommandLineRun(AppContext& c);
void startCommandLinePlay(AppContext& c);
void startCommandLineRecord(AppContext& c);
// A closing /REC run whose start time went by without a recording (ScheduledStart::missed: it
// had passed, or the recording could not start): the window closes with kRunStoppedEarlyStatus.
void endUnstartedCommandLineRun(AppContext& c);
// A run that asked for /CLOSE has stopped: finishCommandLineRun ends it now.
bool ClosingRunStopped(const AppContext& c);
// Ends a closing run once it has stopped, given how it ended (None or the device's error): a
// recording is saved, then the window closes. A device error or lost sound goes to standard error, and a run
// that wrote anything there ends the program with kRunStoppedEarlyStatus. A failed save says so
// there too and leaves the recording's takes in the temporary folder for the next start to offer.
void finishCommandLineRun(AppContext& c, DeviceError result);
inline constexpr int kRunStoppedEarlyStatus = 1;
