// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The empty WAV file a new recording starts from, written for the recording format, with the
// message the user sees when it cannot be written.
#include <QString>
#include <cstdint>

class Dialogs;
struct ProgramState;
struct Services;

// The formats a recording can go into: integer PCM in whole bytes (8, 16, 24 or 32 bits), or
// 32-bit IEEE float (formatTag 3; any other tag is integer PCM), as the device takes it apart. CreateNewPCMWav writes a header for 4 or 12 bits too, but the recording
// would refuse it, and other programs read its block align of 0 or 1 as broken: the commands that
// create a file to record into check the format first.
inline constexpr int kMaxRecordableChannels = 32;
inline constexpr int kMaxRecordableFrequency = 1000000;
bool IsRecordableFormat(int32_t frequency, int16_t bitsPerSample, int16_t channels, int16_t formatTag = 1);
// What the user is told of a format IsRecordableFormat refuses.
QString UnrecordableFormatText(const ProgramState& state);

// Writes the file at path for the Frequency, BitsPerSample and Channels of state, of IEEE float
// where its FormatTag is 3 and of PCM for every other tag; more than 2 channels or 16 bits are
// WAVE_FORMAT_EXTENSIBLE (wav/PcmWavWriter.h). True: the whole file is on disk. False: the failure has been shown (OK only,
// no icon, the given title), and a file that this call created has been removed again. A format
// that cannot be written (negative values, or a block align or byte rate that does not fit its
// field) is refused before anything on disk is touched.
bool CreateNewPCMWav(Dialogs& dialogs, const QString& title, const QString& path, const ProgramState& state);
// The same with the program's dialogs and its application title.
bool CreateNewPCMWav(Services& services, const QString& path, const ProgramState& state);
