/*
 * Both overloads end in the same send: the window version only supplies its own dialogs and
 * channel, and the code comes back unchanged, box or no box.
 */
#include "media/SendMciString.h"

#include "app/frmMain.h"
#include "engine/CommandChannel.h"
#include "engine/DeviceError.h"
#include "platform/Dialogs.h"

int SendMciString(Dialogs& dialogs, CommandChannel& channel, const QString& command, int16_t quiet) {
  const int code = channel.send(command);  // the reply text is not wanted here
  // A negative code also leaves here, so it reaches the caller without a box even when quiet is 0.
  if (quiet != 0 || code <= 0) return code;
  MessageBoxSpec box;
  box.title = QStringLiteral("MCIのエラー");
  box.text = DeviceErrorText(code);
  box.icon = MsgIcon::Information;
  box.buttons = MsgButtons::Ok;
  dialogs.message(box);
  return code;
}

int SendMciString(frmMain& f, const QString& command, int16_t quiet) {
  return SendMciString(f.services.dialogs, MainMciChannel(f), command, quiet);
}

CommandChannel& MainMciChannel(frmMain& f) {
  static const QString kName = QStringLiteral("CommandChannel");
  if (auto* existing = f.findChild<CommandChannel*>(kName, Qt::FindDirectChildrenOnly)) return *existing;
  auto* channel = new CommandChannel(f.services.audio, &f);
  // The lookup above finds the channel by this name; unnamed, every call would add another one.
  channel->setObjectName(kName);
  return *channel;
}
