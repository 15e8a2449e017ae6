#include "record/NewRecording.h"

#include <QAction>
#include <QLabel>
#include <QSlider>
#include <limits>

#include "app/SystemHelpers.h"
#include "app/frmMain.h"
#include "files/FileNameCheck.h"
#include "transport/Transport.h"
#include "transport/TransportEvents.h"
#include "platform/AppInfo.h"
#include "platform/Dialogs.h"
#include "platform/SystemQueries.h"
#include "record/NewWavFile.h"

QString RecordingFormatText(const ProgramState& s) {
  return QStringLiteral("f=") + QString::number(s.Frequency) + QStringLiteral("Hz  ") +
         QString::number(s.BitsPerSample) +
         (s.Channels == 1 ? QStringLiteral("bit Sampling  Monaural") : QStringLiteral("bit Sampling  Stereo"));
}

namespace {

// Bytes per second of the recording format, as the recordable times divide by; only a positive
// value that fits 32 bits describes a format one can record in.
bool FormatHasUsableByteRate(const ProgramState& s) {
  const int64_t bytesPerSecond = int64_t{s.Channels} * s.Frequency * s.BitsPerSample / 8;
  return bytesPerSecond > 0 && bytesPerSecond <= std::numeric_limits<int32_t>::max();
}

QString RecordableText(frmMain& f, const QString& path) {
  const ProgramState& s = f.state;
  return SecondsToText(RecordableSeconds(GetFreeBytes(f.services.system, path), s.Channels, s.Frequency, s.BitsPerSample));
}

}  // namespace

void mnuFileNew_Click(frmMain& f) {
  Transport& mc = *f.transport;
  ProgramState& s = f.state;
  if (mc.busy()) {
    f.Msg(QStringLiteral("動作中ですので操作できません。"), MsgIcon::Warning);
    return;
  }
  // A format that gives no byte rate (or one past 32 bits) cannot be estimated or recorded.
  if (!FormatHasUsableByteRate(s)) {
    f.Msg(QStringLiteral("この録音形式では新規作成できません。\n") + RecordingFormatText(s), MsgIcon::Error);
    return;
  }
  if (f.state.unsaved &&
      f.Msg(QStringLiteral("WAVデータが保存されていません。破棄して実行しますか。"), MsgIcon::Question,
            MsgButtons::YesNo) == MsgResult::No) {
    return;
  }
  const QString formatText = RecordingFormatText(s);

  // The open file stays open through the questions below: a cancel at any of them leaves the
  // window as it was.
  CommonDialogState& cd = f.CommonDialog1;
  if (cd.InitDir.isEmpty()) cd.InitDir = MyDocumentsPath(f.services.system);
  cd.DialogTitle = QStringLiteral("名前を付けて新規作成");
  FileDialogSpec spec = cd.Spec();
  // The program asks about an existing file itself, after the estimate.
  spec.confirmOverwrite = false;
  const FileDialogResult chosen = f.services.dialogs.openFile(spec);
  if (chosen.cancelled || chosen.fileName.isEmpty()) return;
  if (!CheckExactFileName(f, chosen.fileName)) return;
  const QString target = chosen.fileName;
  cd.FileName = target;
  const QString folder = FolderOf(f.services.files, target);
  cd.InitDir = folder;
  f.DoEvents();

  const QString estimate = QStringLiteral("録音のみ : ") + RecordableText(f, s.TempDrive) + QStringLiteral("( ドライブ ") +
                           s.TempDrive + QStringLiteral(" )\n") + QStringLiteral("WAV保存 : ") +
                           RecordableText(f, folder) + QStringLiteral("( ドライブ ") +
                           f.services.system.MountPointOf(folder) + QStringLiteral(" )\n") + formatText;
  const QString title = f.services.app.Title();
  if (f.Msg(estimate, MsgIcon::Information, MsgButtons::OkCancel, MsgResult::Ok,
            title + QStringLiteral(" 予測録音可能時間")) == MsgResult::Cancel) {
    return;
  }
  if (FileExistsFs(f.services.files, target) &&
      f.Msg(QStringLiteral("指定のファイルは既に存在しています。\n上書きしていいですか。\n") + target,
            MsgIcon::Information, MsgButtons::OkCancel, MsgResult::Ok,
            title + QStringLiteral(" 上書き注意")) == MsgResult::Cancel) {
    return;
  }

  mc.close();
  f.state.unsaved = false;  // a recording the user agreed to discard is gone with the close
  f.setPanelText(QStringLiteral("Msg"), formatText);
  s.CurrentFile = target;

  // The recording starts from an empty file of the format in the program's per-user folder; the
  // chosen file is written only by the save.
  const QString templatePath =
      BuildPathFs(f.services.files, f.services.app.UserDataFolder(), f.services.app.ExeBaseName() + QStringLiteral(".wav"));
  const QString notReady = QStringLiteral("MMControlをうまく設定できませんでした。");
  if (!CreateNewPCMWav(f.services, templatePath, s)) {
    f.Msg(notReady, MsgIcon::Error);
    return;
  }
  mc.setFileName(templatePath);
  mc.open();
  if (mc.error() != 0) {
    // Nothing to record into: say so rather than leave a window that looks ready.
    mc.close();
    f.Msg(notReady, MsgIcon::Error);
    return;
  }
  mc.setFileName(s.CurrentFile);
  f.setWindowTitle(mc.fileName() + QStringLiteral(" - ") + f.services.app.ProductName());
  mc.setWait(false);
  mc.setRecordEnabled(true);
  SetRecordingUnderWay(f.context(), true);
  s.Marks[1] = int16_t{0};
  s.Marks[2] = int16_t{0};
  f.mnuOptionRecoadFlag->setChecked(false);
  mc.setUpdateInterval(s.Interval);
  if (s.RecTimer != 0) f.Label1[0]->setText(QStringLiteral("録音タイマー"));
}
