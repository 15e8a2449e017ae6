#include "files/OpenFile.h"

#include "app/SystemHelpers.h"
#include "app/frmMain.h"
#include "files/FileNameCheck.h"
#include "transport/Transport.h"
#include "wav/WavLoader.h"

bool ConfirmDiscardUnsaved(frmMain& f) {
  if (!f.state.unsaved) return true;
  return f.Msg(QStringLiteral("WAVデータが保存されていません。破棄して実行しますか。"), MsgIcon::Question,
               MsgButtons::YesNo) == MsgResult::Yes;
}

void mnuFileLoad_Click(frmMain& f) {
  if (f.transport->busy()) {
    f.Msg(QStringLiteral("動作中ですので操作できません。"), MsgIcon::Warning);
    return;
  }
  if (!ConfirmDiscardUnsaved(f)) return;

  CommonDialogState& dlg = f.CommonDialog1;
  dlg.DialogTitle = QStringLiteral("WAVﾌｧｲﾙを開く");
  // The folder of a typed name must exist; the file itself need not.
  FileDialogSpec spec = dlg.Spec();
  spec.confirmOverwrite = false;
  spec.folderMustExist = true;
  const FileDialogResult chosen = f.services.dialogs.openFile(spec);
  if (chosen.cancelled || chosen.fileName.isEmpty()) return;
  if (!CheckExactFileName(f, chosen.fileName)) return;

  dlg.FileName = chosen.fileName;
  f.state.CurrentFile = chosen.fileName;
  dlg.InitDir = FolderOf(f.services.files, chosen.fileName);
  LoadWavFile(f);
}
