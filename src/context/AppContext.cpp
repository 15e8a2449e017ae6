// SPDX-License-Identifier: GPL-3.0-or-later
#include "context/AppContext.h"

#include "platform/AppInfo.h"

AppContext::AppContext(Services& s, ProgramState& st, Transport& t, MainView& v, ProgramDialogs& d, QStringList args)
    : unattendedDialogs(s.dialogs),
      services{unattendedDialogs, s.settings, s.files, s.system, s.desktop, s.app, s.audio, s.modalDialogs, s.sleepInhibitor, s.clock},
      state(st), transport(t), view(v), programDialogs(d), arguments(std::move(args)) {}

MsgResult AppContext::message(const QString& text, MsgIcon icon, MsgButtons buttons, MsgResult defaultButton,
                              const QString& title) {
  if (buttons == MsgButtons::YesNo && defaultButton == MsgResult::Ok) defaultButton = MsgResult::Yes;
  return services.dialogs.message({title.isEmpty() ? services.app.Title() : title, text, icon, buttons, defaultButton});
}

void AppContext::letEventsRun() {
  // The command that lets events run here is not finished: what arrives meanwhile is refused, as
  // while a RunningCommand lives.
  ++runningCommands;
  view.processEvents();
  --runningCommands;
}
