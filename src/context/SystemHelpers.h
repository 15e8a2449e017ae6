// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small procedures that ask the system about disks and folders and turn numbers into the texts the
// windows show. A "drive" on Linux is the mount point of the filesystem that holds a path.
#include <QString>

#include "context/Numbers.h"
#include "platform/SystemQueries.h"

class FileSystem;
struct ProgramState;

// Free bytes available to the user on the filesystem of path (fixed point); 0 when unknown.
FixedPoint GetFreeBytes(SystemQueries& system, const QString& path);
// "12.3 MB": megabytes with the tenth cut, never rounded up.
QString FreeSpaceText(FixedPoint freeBytes);
QString FreeSpaceText(SystemQueries& system, const QString& path);
// Seconds of audio of the given format that fit in freeBytes (fixed point); 0 for a zero format.
FixedPoint RecordableSeconds(FixedPoint freeBytes, int channels, int samplesPerSec, int bitsPerSample);
// "1日1時間1分1秒"; parts that are 0 are left out, so 0 seconds give empty text.
QString SecondsToText(FixedPoint seconds);

// The drive of the temporary folder: the mount point of its filesystem.
QString GetTempDrive(SystemQueries& system);
// The system's temporary folder with a trailing separator.
QString SystemTempFolderWithSeparator(SystemQueries& system);
QString MyDocumentsPath(SystemQueries& system);

// The folder that holds path, from its absolute form.
QString FolderOf(FileSystem& fs, const QString& path);

