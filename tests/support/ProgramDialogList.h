// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Each of the program's own dialogs, opened as the program shows it, with texts of the program
// where the program fills them in and neutral sample values elsewhere.
#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <functional>
#include <vector>

#include "context/ProgramDialogs.h"
#include "files/WavProperties.h"
#include "tools/About.h"

struct DialogOpening {
  const char* dialog;
  std::function<void()> open;
  QString focus;  // object name of the focus widget when the dialog opens
};

// The sound device the device dialog lists, named as a sound system names one.
inline AudioDevice SampleDevice() {
  return {QStringLiteral("hw0"), QStringLiteral("HDA Intel PCH"), QStringLiteral("pulse"), 2, 44100, true, false};
}

inline std::vector<DialogOpening> EveryProgramDialog(ProgramDialogs& pd) {
  const AudioDevice device = SampleDevice();
  const AboutBoxTexts about{QCoreApplication::translate("About", "%1について").arg(QStringLiteral("VOSKET")),
                            QString(),
                            QStringLiteral("Vosket"),
                            AboutVersionText(1, 56),
                            AboutRevisionText(63),
                            QStringLiteral("Vosket"),
                            QString(),
                            QStringLiteral("VOSKET")};
  const QString oneSecond = QCoreApplication::translate("SystemHelpers", "%1秒").arg(1);
  return {
      {"marks", [&pd] { pd.askMarks({QStringLiteral("1.5"), QString()}); }, "Text1_1"},
      {"about", [&pd, about] { pd.showAbout(about); }, "Command1_1"},
      {"format", [&pd] { pd.askAudioFormat({{22050, 8, 1, 1}, QStringLiteral("/")}); }, "Option1_1"},
      {"timer", [&pd] { pd.askRecordTimer({0, {}}, QDateTime::currentDateTime()); }, "Check1"},
      {"timer set", [&pd] { pd.askRecordTimer({5000, {}}, QDateTime::currentDateTime()); }, "Text1"},
      {"interval", [&pd] { pd.askDisplayInterval(500); }, "Text1"},
      {"record start", [&pd] { pd.askRecordStart({}); }, "PreRecord"},
      {"devices", [&pd, device] { pd.askDevices({{device}, {device}, {}, {}}); }, "lstInput"},
      {"properties", [&pd] { pd.showWavProperties({"/a.wav", "2026/01/01", "44", "A.WAV", "0", "PCM"}); }, "cmdOK"},
      {"lost takes", [&pd, oneSecond] { pd.askLostTakes({{"2026/01/01 10:00", oneSecond, "PCM", {}}}); }, "Action_0"},
  };
}
