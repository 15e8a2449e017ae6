// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the command-line words. The input is split at NUL bytes into words, as the
// shell would hand them over. Besides running the keyword table and the time reader, it checks
// what the start-up relies on: a refusal leaves every flag cleared, play and record are never both
// asked for, the values in the state fit their fields, and the file is one of the words as given.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstdlib>

#include "app/CommandLine.h"
#include "context/ProgramState.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QStringList words;
  const char* p = reinterpret_cast<const char*>(data);
  for (size_t start = 0, i = 0; i <= size; ++i) {
    if (i == size || p[i] == '\0') {
      words << QString::fromUtf8(p + start, static_cast<qsizetype>(i - start));
      start = i + 1;
    }
  }

  ProgramState s;
  const QString refusal = ReadArguments(words, s);
  if (!refusal.isEmpty() && (s.commandLineRun != CommandLineRun::None || s.closeWhenDone)) std::abort();
  if (s.closeWhenDone && s.commandLineRun == CommandLineRun::None) std::abort();
  if (s.RecTimer < 0 || s.RecTimer % 1000 != 0 || s.Frequency < 0 || s.BitsPerSample < 0 || s.Channels < 0) std::abort();
  if (!s.commandLineFile.isEmpty() && !words.contains(s.commandLineFile)) std::abort();

  for (const QString& w : words) GetSecond(w);
  FindInfoRequest(words);
  return 0;
}
