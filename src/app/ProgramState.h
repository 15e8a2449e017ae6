#pragma once
// The program-wide run-time state, one instance for the whole run. Every window and module reads
// and writes these fields directly; they start zero or empty before the main window's start-up.
#include <QString>
#include <QStringList>
#include <array>
#include <QtGlobal>
#include <cstdint>
#include <optional>

// A mark on the open file's time line: unset, or a frame of the file. Frame 0, the very start, is
// a mark like any other. Built from a frame only explicitly, so that no time in milliseconds
// becomes a mark by mistake.
class Mark {
 public:
  constexpr Mark() = default;  // unset
  constexpr explicit Mark(qint64 frame) : frame_(frame) {}
  constexpr bool isSet() const { return frame_.has_value(); }
  constexpr qint64 frame() const { return frame_.value_or(0); }  // 0 when unset
  friend constexpr bool operator==(const Mark&, const Mark&) = default;

 private:
  std::optional<qint64> frame_;
};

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

  std::array<Mark, 3> Marks{};  // by the mark's number: [1] is mark 1, [2] mark 2; [0] unused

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
