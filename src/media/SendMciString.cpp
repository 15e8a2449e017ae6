#include "media/SendMciString.h"

#include "app/frmMain.h"
#include "engine/MciChannel.h"
#include "engine/MciErrors.h"
#include "platform/Dialogs.h"

int SendMciString(Dialogs& dialogs, MciChannel& channel, const QString& command, int16_t quiet) {
  const int code = channel.send(command);  // the reply text is not wanted here
  if (quiet != 0 || code <= 0) return code;
  MessageBoxSpec box;
  box.title = QStringLiteral("MCIのエラー");
  box.text = MciErrorText(code);
  box.icon = MsgIcon::Information;
  box.buttons = MsgButtons::Ok;
  dialogs.message(box);
  return code;
}

int SendMciString(frmMain& f, const QString& command, int16_t quiet) {
  return SendMciString(f.services.dialogs, MainMciChannel(f), command, quiet);
}

MciChannel& MainMciChannel(frmMain& f) {
  static const QString kName = QStringLiteral("MciChannel");
  if (auto* existing = f.findChild<MciChannel*>(kName, Qt::FindDirectChildrenOnly)) return *existing;
  auto* channel = new MciChannel(f.services.audio, &f);
  channel->setObjectName(kName);
  return *channel;
}
