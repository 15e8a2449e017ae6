// libFuzzer target for the command-string parser. Besides running the parser on the raw input, it
// checks the property the program relies on: the input used as a file name inside the commands the
// program builds is either refused or taken exactly as it is, never as extra arguments.
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "engine/CommandStringParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  DeviceCommand cmd;
  ParseCommandString(text, cmd);

  if (ParseCommandString(QStringLiteral("open \"") + text + QStringLiteral("\" type waveaudio alias sound"), cmd) == 0) {
    if (cmd.verb != DeviceCommand::Verb::Open || cmd.file != text || cmd.device != QStringLiteral("sound") ||
        cmd.wait || cmd.notify || cmd.shareable)
      std::abort();
  }
  if (ParseCommandString(QStringLiteral("save sound \"") + text + QStringLiteral("\""), cmd) == 0) {
    if (cmd.verb != DeviceCommand::Verb::Save || cmd.file != text || cmd.device != QStringLiteral("sound") ||
        cmd.wait || cmd.notify)
      std::abort();
  }
  return 0;
}
