// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the device reports a failure: a DeviceError, numbered as MCI numbers its error codes (command
// strings report the numbers, and some messages show them: DeviceErrorCode()). The texts the window
// shows for them are the features' (context/ErrorTexts.h).
#include <QMetaType>

enum class DeviceError : int {
  None = 0,
  InvalidDeviceId = 257,
  UnrecognizedKeyword = 259,
  UnrecognizedCommand = 261,
  Hardware = 262,
  InvalidDeviceName = 263,
  OutOfMemory = 264,
  DeviceOpen = 265,
  MissingCommandString = 267,
  ParamOverflow = 268,
  MissingStringArgument = 269,
  BadInteger = 270,
  MissingParameter = 273,
  UnsupportedFunction = 274,
  FileNotFound = 275,
  DeviceNotReady = 276,
  Internal = 277,
  CannotUseAll = 279,
  OutOfRange = 282,
  FileNotSaved = 286,
  DuplicateAlias = 289,
  MissingDeviceName = 292,
  NoClosingQuote = 294,
  DuplicateFlags = 295,
  InvalidFile = 296,
  FilenameRequired = 304,
  ExtraCharacters = 305,
  DeviceLength = 310,
  WaveOutputsUnsuitable = 326,
  WaveInputsUnsuitable = 328,
  WaveOutputUnspecified = 324,
  WaveInputUnspecified = 325,
  // The device's own codes, above MCI's range for the standard errors.
  DiskFull = 512,             // a write ran out of space
  RiffLimit = 513,            // a plain RIFF file cannot grow past 4 GiB
  FormatNotRecordable = 514,  // neither integer PCM nor 32-bit float
  FormatNotEditable = 515,    // neither integer PCM nor 32-bit float
  NoSoundDevice = 516,
  DeviceBusy = 517,           // playing or recording
  FileRead = 518,             // sample data could not be read
  FileNotReadable = 519,      // the file is there but may not be read
  FileChanged = 520,          // the open file was changed or replaced on disk
  TakeNotLocked = 530,        // a take's lock could not be taken: no recording
};

// The number a person sees for the error (in a message, a title, the command line's output).
constexpr int DeviceErrorCode(DeviceError error) { return static_cast<int>(error); }

Q_DECLARE_METATYPE(DeviceError)
