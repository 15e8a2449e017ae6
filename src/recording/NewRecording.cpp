// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/NewRecording.h"

#include <QCoreApplication>

#include "context/AppContext.h"
#include "context/Refresh.h"
#include "context/SystemHelpers.h"
#include "files/FileNameCheck.h"
#include "platform/FileSystem.h"
#include "platform/AppInfo.h"
#include "platform/Dialogs.h"
#include "platform/LocalFileNames.h"
#include "platform/SystemQueries.h"
#include "recording/NewWavFile.h"
#include "recording/RecordStartOptions.h"
#include "transport/Transport.h"

QString RecordingFormatText(const ProgramState& s) {
  // Float says so after its bits; more than two channels are counted.
  const QString coding = s.FormatTag == 3 ? QStringLiteral("bit float Sampling  ") : QStringLiteral("bit Sampling  ");
  const QString channels = s.Channels == 1   ? QStringLiteral("Monaural")
                           : s.Channels <= 2 ? QStringLiteral("Stereo")
                                             : QString::number(s.Channels) + QStringLiteral("ch");
  return QStringLiteral("f=") + QString::number(s.Frequency) + QStringLiteral("Hz  ") +
         QString::number(s.BitsPerSample) + coding + channels;
}

namespace {

QString RecordableText(AppContext& c, const QString& path) {
  const ProgramState& s = c.state;
  return SecondsToText(RecordableSeconds(GetFreeBytes(c.services.system, path), s.Channels, s.Frequency, s.BitsPerSample));
}

}  // namespace

void onFileNew(AppContext& c) {
  Transport& transport = c.transport;
  ProgramState& s = c.state;
  if (transport.busy()) {
    c.message(QCoreApplication::translate("NewRecording", "動作中ですので操作できません。"), MsgIcon::Warning);
    return;
  }
  // A format the device cannot record is refused before anything is asked or written.
  if (!IsRecordableFormat(s.Frequency, s.BitsPerSample, s.Channels, s.FormatTag)) {
    c.message(UnrecordableFormatText(s), MsgIcon::Error);
    return;
  }
  if (c.document.isUnsaved() &&
      c.message(QCoreApplication::translate("NewRecording", "WAVデータが保存されていません。破棄して実行しますか。"), MsgIcon::Question,
            MsgButtons::YesNo, MsgResult::No) == MsgResult::No) {
    return;
  }
  const QString formatText = RecordingFormatText(s);

  // The open file stays open through the questions below: a cancel at any of them leaves the
  // window as it was.
  FileDialogState& cd = c.fileDialog;
  if (cd.InitDir.isEmpty()) cd.InitDir = MyDocumentsPath(c.services.system);
  cd.DialogTitle = QCoreApplication::translate("NewRecording", "名前を付けて新規作成");
  FileDialogSpec spec = cd.Spec();
  // The program asks about an existing file itself, after the estimate.
  spec.confirmOverwrite = false;
  const FileDialogResult chosen = c.services.dialogs.openFile(spec);
  if (chosen.cancelled || chosen.fileName.isEmpty()) return;
  if (!CheckExactFileName(c, chosen.fileName)) return;
  const QString target = chosen.fileName;
  cd.FileName = target;
  const QString folder = FolderOf(c.services.files, target);
  cd.InitDir = folder;
  c.letEventsRun();

  const QString estimate =
      QCoreApplication::translate("NewRecording", "録音のみ : %1( ドライブ %2 )\nWAV保存 : %3( ドライブ %4 )\n%5")
          .arg(RecordableText(c, s.TempDrive), s.TempDrive, RecordableText(c, folder),
               c.services.system.MountPointOf(folder), formatText);
  const QString title = c.services.app.Title();
  if (c.message(estimate, MsgIcon::Information, MsgButtons::OkCancel, MsgResult::Ok,
            QCoreApplication::translate("NewRecording", "%1 予測録音可能時間").arg(title)) == MsgResult::Cancel) {
    return;
  }
  if (c.services.files.FileExists(target) &&
      c.message(QCoreApplication::translate("NewRecording", "指定のファイルは既に存在しています。\n上書きしていいですか。\n%1").arg(target),
            MsgIcon::Information, MsgButtons::OkCancel, MsgResult::Cancel,
            QCoreApplication::translate("NewRecording", "%1 上書き注意").arg(title)) == MsgResult::Cancel) {
    return;
  }

  transport.close();
  c.document.setUnsaved(false);  // a recording the user agreed to discard is gone with the close
  c.view.setPanelText(MainView::Panel::Message, formatText);

  // The recording starts from an empty file of the format in the program's per-user folder; the
  // chosen file is written only by the save.
  const QString templatePath =
      c.services.files.BuildPath(c.services.app.UserDataFolder(), c.services.app.ExeBaseName() + QStringLiteral(".wav"));
  const QString notReady = QCoreApplication::translate("NewRecording", "MMControlをうまく設定できませんでした。");
  if (!CreateNewPCMWav(c.services, templatePath, s)) {
    c.message(notReady, MsgIcon::Error);
    return;
  }
  transport.open(templatePath);
  if (transport.error() != DeviceError::None) {
    // Nothing to record into: say so rather than leave a window that looks ready.
    transport.close();
    c.message(notReady, MsgIcon::Error);
    return;
  }
  // The recording is the document, under the name it is to be saved as: no marks, the title its.
  transport.setRecordingTarget(target);
  c.document.open(target);
  // The length, the position and the slider's range of the empty recording, not of the file
  // open before.
  RefreshAfterOpen(c);
  transport.setRecordEnabled(true);
  c.document.setRecordingUnderWay(true);
  c.view.setOptionChecked(MainView::Option::RecordIntoExisting, false);
  transport.setUpdateInterval(s.Interval);
  StartInputMonitor(c);  // the meter shows the input before Record
  if (s.RecTimer != 0) c.view.setText(MainView::Text::Length, QCoreApplication::translate("NewRecording", "録音タイマー"));
}
