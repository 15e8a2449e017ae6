// libFuzzer target for the command-string parser. Besides running the parser on the raw input, it
// checks the property the program relies on: the input used as a file name inside the commands the
// program builds is either refused or taken exactly as it is, never as extra arguments.
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "engine/MciCommandParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  MciCommand cmd;
  ParseMciCommand(text, cmd);

  if (ParseMciCommand(QStringLiteral("open \"") + text + QStringLiteral("\" type waveaudio alias sound"), cmd) == 0) {
    if (cmd.verb != MciCommand::Verb::Open || cmd.file != text || cmd.device != QStringLiteral("sound") ||
        cmd.wait || cmd.notify || cmd.shareable)
      std::abort();
  }
  if (ParseMciCommand(QStringLiteral("save sound \"") + text + QStringLiteral("\""), cmd) == 0) {
    if (cmd.verb != MciCommand::Verb::Save || cmd.file != text || cmd.device != QStringLiteral("sound") ||
        cmd.wait || cmd.notify)
      std::abort();
  }
  return 0;
}
