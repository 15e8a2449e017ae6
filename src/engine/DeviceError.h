#pragma once
// How the device reports a failure: an error code, numbered as MCI numbers them (command strings
// report the numbers). The texts the window shows for them are the features' (context/ErrorTexts.h).

namespace mci {
inline constexpr int kNoError = 0;
inline constexpr int kInvalidDeviceId = 257;
inline constexpr int kUnrecognizedKeyword = 259;
inline constexpr int kUnrecognizedCommand = 261;
inline constexpr int kHardware = 262;
inline constexpr int kInvalidDeviceName = 263;
inline constexpr int kOutOfMemory = 264;
inline constexpr int kDeviceOpen = 265;
inline constexpr int kMissingCommandString = 267;
inline constexpr int kParamOverflow = 268;
inline constexpr int kMissingStringArgument = 269;
inline constexpr int kBadInteger = 270;
inline constexpr int kMissingParameter = 273;
inline constexpr int kUnsupportedFunction = 274;
inline constexpr int kFileNotFound = 275;
inline constexpr int kDeviceNotReady = 276;
inline constexpr int kInternal = 277;
inline constexpr int kCannotUseAll = 279;
inline constexpr int kOutOfRange = 282;
inline constexpr int kFileNotSaved = 286;
inline constexpr int kDuplicateAlias = 289;
inline constexpr int kMissingDeviceName = 292;
inline constexpr int kNoClosingQuote = 294;
inline constexpr int kDuplicateFlags = 295;
inline constexpr int kInvalidFile = 296;
inline constexpr int kFilenameRequired = 304;
inline constexpr int kExtraCharacters = 305;
inline constexpr int kDeviceLength = 310;
inline constexpr int kWaveOutputsUnsuitable = 326;
inline constexpr int kWaveInputsUnsuitable = 328;
inline constexpr int kWaveOutputUnspecified = 324;
inline constexpr int kWaveInputUnspecified = 325;
// The device's own codes, above MCI's range for the standard errors.
inline constexpr int kDiskFull = 512;             // a write ran out of space
inline constexpr int kRiffLimit = 513;            // a plain RIFF file cannot grow past 4 GiB
inline constexpr int kFormatNotRecordable = 514;  // not integer PCM
inline constexpr int kFormatNotEditable = 515;    // not integer PCM
inline constexpr int kNoSoundDevice = 516;
inline constexpr int kDeviceBusy = 517;           // playing or recording
inline constexpr int kFileRead = 518;             // sample data could not be read
inline constexpr int kFileNotReadable = 519;      // the file is there but may not be read
inline constexpr int kFileChanged = 520;          // the open file was changed or replaced on disk
inline constexpr int kTakeNotLocked = 530;        // a take's lock could not be taken: no recording
}  // namespace mci
