// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Shutdown.h"

#include <QCoreApplication>

#include "context/AppContext.h"
#include "context/Settings.h"
#include "context/SystemHelpers.h"
#include "platform/AppInfo.h"
#include "platform/FileSystem.h"
#include "platform/SettingsStore.h"
#include "transport/Transport.h"
#include "editing/UndoCut.h"
#include "recording/SaveRecording.h"

// The order of the tests matters: endingAtOnce comes first so that clearing the settings leads to
// no question, and a running recording is refused before anything is asked about saving. The
// refused and at-once results return before the clean-up, leaving the transport and the cut
// history untouched.
CloseDecision mayClose(AppContext& c) {
  if (c.endingAtOnce) return CloseDecision::AtOnce;
  if (c.transport.state() == Transport::State::Recording) {
    c.message(QCoreApplication::translate("Shutdown", "動作中です。停止させてから終了させてください。"), MsgIcon::Warning);
    return CloseDecision::Refused;
  }
  if (c.document.isUnsaved()) {
    // Losing a recording must take a deliberate choice: Enter and Esc keep the window open.
    const MsgResult answer = c.message(QCoreApplication::translate("Shutdown", "WAVデータが保存されていません。保存して終了しますか。"),
                                       MsgIcon::Question, MsgButtons::SaveDiscardCancel, MsgResult::Cancel);
    if (answer == MsgResult::Discard) return CloseDecision::AtOnce;
    if (answer != MsgResult::Save) return CloseDecision::Refused;
    // The save tells its own failure; the recording is still unsaved then, and the window stays.
    onFileSave(c);
    if (c.document.isUnsaved()) return CloseDecision::Refused;
  }
  c.transport.close();
  ForgetCutHistory(c);
  QString temp = TempFolderFromEnv(c.services.system);
  // With or without a closing slash in the folder, the path comes out the same: "/tmp" and "/tmp/"
  // both give "/tmp/name.WAV" for a base name of "name".
  if (!temp.endsWith('/')) temp += '/';
  const QString leftover = temp + c.services.app.ExeBaseName() + QStringLiteral(".WAV");
  if (c.services.files.FileExists(leftover)) c.services.files.DeleteFile(leftover);
  return CloseDecision::AfterCleanUp;
}

// Only requests the close; whether an unsaved recording may go is left to mayClose.
void onFileEnd(AppContext& c) {
  if (c.transport.busy()) {
    c.message(QCoreApplication::translate("Shutdown", "動作中ですので操作できません。"), MsgIcon::Warning);
    return;
  }
  c.view.requestClose();
}

void onOptionsClearSettings(AppContext& c) {
  const QString product = c.services.app.ProductName();
  const QString text = QCoreApplication::translate("Shutdown",
                                                   "%1のレジストリ設定をクリアします\n"
                                                   "編集中のファイルは保存されません。保存後に実行してください。\n"
                                                   "クリア後はソフトウエアを即座に終了させます。")
                           .arg(product);
  // What is being edited is lost: Enter must not confirm it.
  if (c.message(text, MsgIcon::Warning, MsgButtons::OkCancel, MsgResult::Cancel,
                QCoreApplication::translate("Shutdown", "%1のレジストリ設定クリア").arg(product)) == MsgResult::Cancel) {
    return;
  }
  c.services.settings.DeleteSetting(settings::kApp);
  // Must be set before the close is requested: mayClose then answers AtOnce from its first test.
  // Otherwise it could ask about unsaved data or end in AfterCleanUp, after which the window's
  // placement would be stored again in the settings just cleared.
  c.endingAtOnce = true;
  c.view.requestClose();
}
