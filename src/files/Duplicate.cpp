#include "files/Duplicate.h"

#include <QAction>
#include <QSlider>

#include "app/SystemHelpers.h"
#include "app/frmMain.h"
#include "files/FileNameCheck.h"
#include "files/OpenFile.h"
#include "transport/Transport.h"
#include "transport/TransportEvents.h"
#include "platform/AppInfo.h"
#include "platform/FileSystem.h"

void mnuFileCopy_Click(frmMain& f) {
  Transport& mc = *f.transport;
  if (mc.busy()) {
    f.Msg(QStringLiteral("動作中ですので操作できません。"), MsgIcon::Warning);
    return;
  }
  const QString source = mc.fileName();
  if (source.isEmpty()) {
    f.Msg(QStringLiteral("複製するファイルが開かれていません。"), MsgIcon::Information);
    return;
  }
  // The duplicate closes the control's file: an unsaved recording would be lost without a word.
  if (!ConfirmDiscardUnsaved(f)) return;

  CommonDialogState& dlg = f.CommonDialog1;
  dlg.DialogTitle = QStringLiteral("ファイルの複製");
  FileDialogSpec spec = dlg.Spec();
  spec.confirmOverwrite = true;
  spec.folderMustExist = false;
  const FileDialogResult chosen = f.services.dialogs.saveFile(spec);
  if (chosen.cancelled || chosen.fileName.isEmpty()) return;
  if (!CheckExactFileName(f, chosen.fileName)) return;
  const QString target = chosen.fileName;
  dlg.FileName = target;
  dlg.InitDir = FolderOf(f.services.files, target);

  f.DoEvents();
  FileSystem& fs = f.services.files;
  if (AbsolutePathFs(fs, source) == AbsolutePathFs(fs, target)) {
    f.Msg(QStringLiteral("複製元と同じファイルには複製できません。\nFile= ") + target, MsgIcon::Error);
    return;
  }
  // The copy is written beside the target and renamed over it: a failed copy leaves the target
  // as it was, and the control stays on the source file.
  if (!fs.CopyFile(source, target)) {
    f.Msg(QStringLiteral("ファイルの複製ができませんでした。\n複製元= ") + source + QStringLiteral("\n複製先= ") + target,
          MsgIcon::Error);
    return;
  }

  mc.close();
  f.state.unsaved = false;  // a recording the user agreed to discard is gone with the close
  mc.setFileName(target);
  mc.open();
  f.setWindowTitle(mc.fileName() + QStringLiteral(" - ") + f.services.app.ProductName());
  // The copy is now the file in use, so that File > Properties describes it.
  f.state.CurrentFile = target;
  f.setPanelText(QStringLiteral("Msg"), target);
  mc.setRecordEnabled(false);
  SetRecordingUnderWay(f.context(), false);
  f.mnuOptionRecoadFlag->setChecked(false);
}
