// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// WAV files as other programs really write them: SoX's GSM 6.10, 32-bit float and WAVE_FORMAT_EXTENSIBLE files,
// what a libsndfile writer leaves when it is killed, and a SoX file whose "fmt " chunk was moved
// behind a LIST chunk, as some editors place their chunks.
#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <vector>

#include "support/WavFixture.h"

struct OtherProgramsFile {
  const char* what;
  QString path;
  qint64 lengthFrames;   // as the device plays it
  QString lengthText;    // the properties dialog's length row
  QString formatText;    // and its audio format row
};

namespace other_programs {

inline bool Run(const QString& program, const QStringList& args, QProcess::ExitStatus expected = QProcess::NormalExit) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(60000) || p.exitStatus() != expected) return false;
  return expected == QProcess::CrashExit || p.exitCode() == 0;
}

// The files, made in folder; empty when a program failed.
inline std::vector<OtherProgramsFile> Make(const QString& folder) {
  using namespace fixture;
  const QString sox = QStringLiteral("sox");
  const QString killedWriter = QCoreApplication::applicationDirPath() + QStringLiteral("/killed_wav_writer");
  const auto at = [&](const char* name) { return folder + QLatin1Char('/') + QLatin1String(name); };
  const QString stereo = QStringLiteral("PCM , 44100 Hz , 16 bits , ｽﾃﾚｵ");
  if (!Run(sox, {"-n", "-r", "8000", "-c", "1", "-e", "gsm-full-rate", at("gsm.wav"), "synth", "3", "sine", "440"}) ||
      !Run(sox, {"-n", "-r", "48000", "-b", "24", "-c", "6", at("six.wav"), "synth", "1", "sine", "440"}) ||
      !Run(sox, {"-n", "-r", "44100", "-b", "16", "-c", "2", at("plain.wav"), "synth", "1", "sine", "440"}) ||
      !Run(sox, {"-n", "-r", "48000", "-e", "floating-point", "-b", "32", "-c", "2", at("float.wav"), "synth", "2", "sine", "440"}) ||
      !Run(killedWriter, {at("killed.wav"), "132300"}, QProcess::CrashExit) ||
      !Run(killedWriter, {at("killed-bext.wav"), "132300", "bext"}, QProcess::CrashExit))
    return {};
  // The LIST chunk goes right after the form type, before "fmt ".
  QByteArray moved = ReadFile(at("plain.wav"));
  const QByteArray list = Chunk("LIST", "INFOISFT" + Le32(4) + "SoX");
  moved.insert(12, list);
  moved.replace(4, 4, Le32(static_cast<uint32_t>(moved.size() - 8)));
  if (!WriteFile(at("list-first.wav"), moved)) return {};
  return {
      // The decoder plays the last block whole: 76 blocks of 320 frames, where fact counts 24000.
      {"SoX's GSM 6.10", at("gsm.wav"), 24320, "3秒", "Microsoft GSM610 , 8000 Hz , 0 bits , ﾓﾉﾗﾙ"},
      {"SoX's 6 channels of 24 bits, extensible", at("six.wav"), 48000, "1秒", "PCM , 48000 Hz , 24 bits , 6 CH"},
      {"SoX's 32-bit float, with fact", at("float.wav"), 96000, "2秒", "Microsoft IEEE_FLOAT , 48000 Hz , 32 bits , ｽﾃﾚｵ"},
      {"a killed libsndfile writer's", at("killed.wav"), 132300, "3秒", stereo},
      {"a killed libsndfile writer's with bext", at("killed-bext.wav"), 132300, "3秒", stereo},
      {"SoX's with a LIST chunk before fmt", at("list-first.wav"), 44100, "1秒", stereo},
  };
}

}  // namespace other_programs
