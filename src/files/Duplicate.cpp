// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/Duplicate.h"

#include <QCoreApplication>

#include "context/AppContext.h"
#include "context/SystemHelpers.h"
#include "files/FileNameCheck.h"
#include "files/OpenFile.h"
#include "files/RecentFiles.h"
#include "transport/Transport.h"
#include "platform/FileSystem.h"

void onFileDuplicate(AppContext& c) {
  Transport& transport = c.transport;
  if (transport.busy()) {
    c.message(QCoreApplication::translate("Duplicate", "動作中ですので操作できません。"), MsgIcon::Warning);
    return;
  }
  const QString source = c.document.path();
  if (source.isEmpty()) {
    c.message(QCoreApplication::translate("Duplicate", "複製するファイルが開かれていません。"), MsgIcon::Information);
    return;
  }
  // The duplicate closes the control's file: an unsaved recording would be lost without a word.
  if (!ConfirmDiscardUnsaved(c)) return;

  FileDialogState& dlg = c.fileDialog;
  dlg.DialogTitle = QCoreApplication::translate("Duplicate", "ファイルの複製");
  FileDialogSpec spec = dlg.Spec();
  spec.confirmOverwrite = true;
  spec.folderMustExist = false;
  const FileDialogResult chosen = c.services.dialogs.saveFile(spec);
  if (chosen.cancelled || chosen.fileName.isEmpty()) return;
  if (!CheckExactFileName(c, chosen.fileName)) return;
  const QString target = chosen.fileName;
  dlg.FileName = target;
  dlg.InitDir = FolderOf(c.services.files, target);

  c.letEventsRun();
  FileSystem& fs = c.services.files;
  if (fs.AbsolutePath(source) == fs.AbsolutePath(target)) {
    c.message(QCoreApplication::translate("Duplicate", "複製元と同じファイルには複製できません。\nFile= %1").arg(target),
              MsgIcon::Error);
    return;
  }
  // The copy is written beside the target and renamed over it: a failed copy leaves the target
  // as it was, and the control stays on the source file.
  if (!fs.CopyFile(source, target)) {
    c.message(QCoreApplication::translate("Duplicate", "ファイルの複製ができませんでした。\n複製元= %1\n複製先= %2")
                  .arg(source, target),
              MsgIcon::Error);
    return;
  }

  RememberRecentFile(c.services.settings, target);
  transport.close();
  c.document.setUnsaved(false);  // a recording the user agreed to discard is gone with the close
  transport.open(target);
  // The copy is now the file in use, so that File > Properties describes it; the marks stay.
  c.document.setPath(target);
  c.view.setPanelText(MainView::Panel::Message, target);
  transport.setRecordEnabled(false);
  c.document.setRecordingUnderWay(false);
  c.view.setOptionChecked(MainView::Option::RecordIntoExisting, false);
}
