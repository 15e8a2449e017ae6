// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What is the program's rather than the open file's (document/Document.h): the format of new
// recordings, the display intervals, the devices and the command line's run. One instance for the
// whole run; the fields start zero or empty before the main window's start-up.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <cstdint>

enum class CommandLineRun { None, Play, Record };

struct ProgramState {
  // The recording format of new files.
  int32_t Frequency = 0;
  int16_t BitsPerSample = 0;
  int16_t Channels = 0;
  int16_t FormatTag = 0;  // 1 PCM, 3 IEEE float; 0 until the command line or the settings give it

  int32_t Interval = 0;   // ms between status notifications; 0 = off
  int32_t RecTimer = 0;   // ms; 0 = off
  QDateTime RecStart;     // local time the next prepared recording starts at; invalid = none
  int16_t RecordIntoExisting = 0;  // 1 while "既存ファイルにも録音する" is on, else 0
  QString TempDrive;      // mount point of the temporary folder's filesystem

  // What the command line asked for: a play or a recording of commandLineFile (or, without
  // either, that file opened), and whether the program ends once it has stopped.
  CommandLineRun commandLineRun = CommandLineRun::None;
  QString commandLineFile;
  bool closeWhenDone = false;
  // The /IN and /OUT words of the command line, empty when not given.
  QString commandLineInput;
  QString commandLineOutput;
  // The /START time: the recording waits for it (invalid where not given).
  QDateTime commandLineStart;

  // The devices (AudioDevice::name) recordings and plays use, empty for the default; set once the
  // stored choice has been checked against the listed devices.
  QString InputDevice;
  QString OutputDevice;
  // The stored choices that were not listed then: that direction uses the default device.
  QString MissingInputDevice;
  QString MissingOutputDevice;
  bool devicesApplied = false;

  uint8_t StatusCycleLength = 0;
};
