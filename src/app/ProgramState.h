#pragma once
// The program-wide run-time state, one instance for the whole run. Every window and module reads
// and writes these fields directly; they start zero or empty before the main window's start-up.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <variant>


// A mark slot: empty at program start, a whole number when taken from the play position, a real
// when typed, or the 16-bit 0 after a cut. Any value equal to 0 counts as "not set".
using MarkValue = std::variant<std::monostate, int32_t, double, int16_t>;

double MarkMilliseconds(const MarkValue& mark);
inline bool MarkIsSet(const MarkValue& mark) { return MarkMilliseconds(mark) != 0.0; }

enum class CommandLineRun { None, Play, Record };

struct ProgramState {
  // The recording format of new files.
  int32_t Frequency = 0;
  int16_t BitsPerSample = 0;
  int16_t Channels = 0;
  int16_t FormatTag = 0;

  int32_t Interval = 0;   // ms between status notifications; 0 = off
  int32_t RecTimer = 0;   // ms; 0 = off
  int16_t RecordIntoExisting = 0;  // 1 while "既存ファイルにも録音する" is on, else 0
  QString TempDrive;      // mount point of the temporary folder's filesystem

  std::array<MarkValue, 3> Marks{};  // slots 1 and 2 are mark 1 and mark 2

  // What the command line asked for: a play or a recording of CurrentFile, and whether the
  // program ends once it has stopped.
  CommandLineRun commandLineRun = CommandLineRun::None;
  bool closeWhenDone = false;
  // The /IN and /OUT words of the command line, empty when not given.
  QString commandLineInput;
  QString commandLineOutput;

  // The devices (AudioDevice::name) recordings and plays use, empty for the default; set once the
  // stored choice has been checked against the listed devices.
  QString InputDevice;
  QString OutputDevice;
  // The stored choices that were not listed then: that direction uses the default device.
  QString MissingInputDevice;
  QString MissingOutputDevice;
  bool devicesApplied = false;

  // A recording is set up or runs (the slider is off meanwhile), and one has not been saved yet.
  bool recordingUnderWay = false;
  bool unsaved = false;

  uint8_t StatusCycleLength = 0;
  QString CurrentFile;

  static constexpr int kDroppedSlots = 1002;
  std::array<QString, kDroppedSlots> DroppedFiles{};
  int32_t DroppedCount = 0;
};
