#include "app/Shutdown.h"

#include "context/AppContext.h"
#include "context/Settings.h"
#include "context/SystemHelpers.h"
#include "platform/AppInfo.h"
#include "platform/FileSystem.h"
#include "platform/SettingsStore.h"
#include "transport/Transport.h"

CloseDecision mayClose(AppContext& c) {
  if (c.endingAtOnce) return CloseDecision::AtOnce;
  if (c.transport.state() == Transport::State::Recording) {
    c.message(QStringLiteral("動作中です。停止させてから終了させてください。"), MsgIcon::Warning);
    return CloseDecision::Refused;
  }
  if (c.document.isUnsaved()) {
    const MsgResult answer = c.message(QStringLiteral("WAVデータが保存されていません。破棄して終了しますか。"),
                                       MsgIcon::Question, MsgButtons::YesNo, MsgResult::No);
    return answer == MsgResult::Yes ? CloseDecision::AtOnce : CloseDecision::Refused;
  }
  c.transport.close();
  QString temp = TempFolderFromEnv(c.services.system);
  if (!temp.endsWith('/')) temp += '/';
  const QString leftover = temp + c.services.app.ExeBaseName() + QStringLiteral(".WAV");
  if (c.services.files.FileExists(leftover)) c.services.files.DeleteFile(leftover);
  return CloseDecision::AfterCleanUp;
}

void onFileEnd(AppContext& c) {
  if (c.transport.busy()) {
    c.message(QStringLiteral("動作中ですので操作できません。"), MsgIcon::Warning);
    return;
  }
  c.view.requestClose();
}

void onOptionsClearSettings(AppContext& c) {
  const QString product = c.services.app.ProductName();
  const QString text = product + QStringLiteral("のレジストリ設定をクリアします\n") +
                       QStringLiteral("編集中のファイルは保存されません。保存後に実行してください。\n") +
                       QStringLiteral("クリア後はソフトウエアを即座に終了させます。");
  // What is being edited is lost: Enter must not confirm it.
  if (c.message(text, MsgIcon::Warning, MsgButtons::OkCancel, MsgResult::Cancel,
                product + QStringLiteral("のレジストリ設定クリア")) == MsgResult::Cancel) {
    return;
  }
  c.services.settings.DeleteSetting(settings::kApp);
  c.endingAtOnce = true;
  c.view.requestClose();
}
