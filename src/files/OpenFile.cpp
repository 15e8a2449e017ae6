// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/OpenFile.h"

#include <QCoreApplication>

#include "context/AppContext.h"
#include "context/SystemHelpers.h"
#include "files/FileNameCheck.h"
#include "files/WavLoader.h"
#include "transport/Transport.h"

// Takes a file from the dialog to the load, with the busy, unsaved and name checks each able to
// end the command first. ConfirmDiscardUnsaved only asks: the recording stays unsaved until the
// load replaces it, so cancelling the dialog after a Yes loses nothing.
bool ConfirmDiscardUnsaved(AppContext& c) {
  if (!c.document.isUnsaved()) return true;
  // Yes loses the recording: Enter answers No.
  return c.message(QCoreApplication::translate("OpenFile", "WAVデータが保存されていません。破棄して実行しますか。"), MsgIcon::Question,
                   MsgButtons::YesNo, MsgResult::No) == MsgResult::Yes;
}

void onFileOpen(AppContext& c) {
  if (c.transport.busy()) {
    c.message(QCoreApplication::translate("OpenFile", "動作中ですので操作できません。"), MsgIcon::Warning);
    return;
  }
  if (!ConfirmDiscardUnsaved(c)) return;

  FileDialogState& dlg = c.fileDialog;
  dlg.DialogTitle = QCoreApplication::translate("OpenFile", "WAVﾌｧｲﾙを開く");
  // The folder of a typed name must exist; the file itself need not.
  FileDialogSpec spec = dlg.Spec();
  spec.confirmOverwrite = false;
  spec.folderMustExist = true;
  const FileDialogResult chosen = c.services.dialogs.openFile(spec);
  if (chosen.cancelled || chosen.fileName.isEmpty()) return;
  if (!CheckExactFileName(c, chosen.fileName)) return;

  // Set only after the name has passed, so a cancelled or refused choice leaves the remembered
  // name and folder alone.
  dlg.FileName = chosen.fileName;
  dlg.InitDir = FolderOf(c.services.files, chosen.fileName);
  LoadWavFile(c, chosen.fileName);
}
