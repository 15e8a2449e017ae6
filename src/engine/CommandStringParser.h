#pragma once
// Parses one command string of the waveaudio channel into a command record. Pure text work, no
// device: the channel (CommandChannel.h) runs what this returns.
//
// Grammar (keywords, verbs and names compare without regard to case; blanks are spaces and tabs):
//   open <file> [type waveaudio] alias <name> [shareable]
//   close <name>|all
//   play <name> [from <ms>] [to <ms>]
//   stop <name>
//   seek <name> to <ms>|start|end
//   delete <name> [from <ms>] [to <ms>]
//   save <name> [<file>]
//   status <name> length|position|mode
// Every command also takes the flags wait and notify. A file is one token: a word, or a text in
// double quotes that runs to the next double quote and is followed by a blank or the end. A quote
// elsewhere, a control character, a keyword given twice or a word the command does not know fails
// the whole command, so no file name can add an argument or another command.
#include <QString>
#include <optional>

struct DeviceCommand {
  enum class Verb { Open, Close, Play, Stop, Seek, Delete, Save, Status };
  enum class Item { Length, Position, Mode };
  enum class SeekTarget { Position, Start, End };

  Verb verb = Verb::Close;
  QString device;  // the alias the command addresses ("all" only for close); open: the new alias
  QString file;    // open: the file to open; save: the target, empty for the device's own file
  std::optional<qint64> from;  // milliseconds, fractions rounded to the nearest
  std::optional<qint64> to;
  SeekTarget seekTarget = SeekTarget::Position;
  Item item = Item::Mode;
  bool wait = false;
  bool notify = false;
  bool shareable = false;
};

// 0 and the command in out, or an mci:: error code (DeviceError.h).
int ParseCommandString(const QString& text, DeviceCommand& out);
