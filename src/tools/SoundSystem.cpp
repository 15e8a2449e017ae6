// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/SoundSystem.h"

#include <QCoreApplication>

#include "context/AppContext.h"
#include "platform/AudioBackend.h"
#include "platform/Desktop.h"

MixerCommand FindRecordingMixer(Desktop& desktop) {
  struct Candidate {
    const char* program;
    QStringList args;
  };
  // Started directly with an argument list, never through a shell.
  const Candidate candidates[] = {
      {"pavucontrol", {QStringLiteral("--tab=2")}},
      // Its options are not the same in every release: opened on its first tab.
      {"pavucontrol-qt", {}},
      {"gnome-control-center", {QStringLiteral("sound")}},
  };
  for (const Candidate& c : candidates) {
    const QString path = desktop.FindProgram(QLatin1String(c.program));
    if (!path.isEmpty()) return {path, c.args};
  }
  // alsamixer needs a terminal of its own.
  const QString terminal = desktop.FindProgram(QStringLiteral("x-terminal-emulator"));
  const QString alsamixer = desktop.FindProgram(QStringLiteral("alsamixer"));
  if (!terminal.isEmpty() && !alsamixer.isEmpty()) {
    return {terminal, {QStringLiteral("-e"), alsamixer, QStringLiteral("--view=capture")}};
  }
  return {};
}

QString LibraryVersionText(const QString& library, uint16_t version) {
  return QCoreApplication::translate("SoundSystem", "%1のﾊﾞｰｼﾞｮﾝ\n Ver %2.%3")
      .arg(library, QString::number(version / 256), QStringLiteral("%1").arg(version % 256, 3, 10, QLatin1Char('0')));
}

void onOptionLaunchRecordingControl(AppContext& c) {
  const MixerCommand mixer = FindRecordingMixer(c.services.desktop);
  if (mixer.program.isEmpty()) {
    c.message(QCoreApplication::translate("SoundSystem", "%1が見つかりません。").arg(kPreferredMixer), MsgIcon::Error);
    return;
  }
  if (!c.services.desktop.StartProgram(mixer.program, mixer.args)) {
    c.message(QCoreApplication::translate("SoundSystem", "%1を起動できませんでした。")
                  .arg((QStringList{mixer.program} + mixer.args).join(QLatin1Char(' '))),
              MsgIcon::Error);
  }
}

void onOptionShowDllVersion(AppContext& c) {
  // The library the program's sound goes through: the sound server's, or PortAudio without one.
  const AudioLibrary library = c.services.audio.library();
  c.message(LibraryVersionText(library.name, static_cast<uint16_t>(((library.major & 0xFF) << 8) | (library.minor & 0xFF))),
            MsgIcon::Information);
}
