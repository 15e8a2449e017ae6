#include "edit/Cutting.h"

#include <QAction>
#include <QLabel>
#include <QSlider>
#include <QStatusBar>

#include "app/RunningCommand.h"
#include "app/frmMain.h"
#include "edit/Marks.h"
#include "engine/DeviceError.h"
#include "transport/Transport.h"
#include "ui/TransportBar.h"
#include "engine/WaveDevice.h"

namespace {
const QString kSaveFirst = QStringLiteral("一旦保存してから実行してください");
const QString kMark1NotSet = QStringLiteral("マーク1がされていません");
const QString kMark2NotSet = QStringLiteral("マーク2がされていません");
const QString kBadRelation = QStringLiteral("マーク1とマーク2の関係が不正です。取り出す範囲がありません。");
const QString kCuttingTail = QStringLiteral("マーク2以後を削除しています。");
const QString kCuttingHead = QStringLiteral("マーク1以前を削除しています。");
const QString kPanel = QStringLiteral("Msg");

// What a cut needs before it may touch the file; shows the first failing check's message.
bool CutAllowed(frmMain& f, bool needsMark1, bool needsMark2, const QString& confirmation) {
  if (f.state.unsaved) {
    f.Msg(kSaveFirst, MsgIcon::Warning);
    return false;
  }
  if (needsMark1 && !MarkIsSet(f.state.Marks[1])) {
    f.Msg(kMark1NotSet, MsgIcon::Information);
    return false;
  }
  if (needsMark2 && !MarkIsSet(f.state.Marks[2])) {
    f.Msg(kMark2NotSet, MsgIcon::Information);
    return false;
  }
  // Compared as the device will get them, in whole milliseconds, so that two typed marks within
  // the same millisecond do not pass and then cut everything away.
  if (needsMark1 && needsMark2 &&
      MarkWholeMilliseconds(f.state.Marks[1]) >= MarkWholeMilliseconds(f.state.Marks[2])) {
    f.Msg(kBadRelation, MsgIcon::Information);
    return false;
  }
  return f.Msg(confirmation, MsgIcon::Warning, MsgButtons::OkCancel, MsgResult::Cancel) == MsgResult::Ok;
}

// Menus, toolbars, the transport buttons and the slider stay disabled while a cut runs, and every
// other way to start a command is refused, so that no second command starts in the middle of it
// (the cut of both ends lets pending events run).
class CommandsDisabled {
 public:
  explicit CommandsDisabled(frmMain& f)
      : f_(f), running_(f.context()), control_(f.transportBar->isEnabled()), slider_(f.Slider1->isEnabled()) {
    f_.setCommandsEnabled(false);
    f_.transportBar->setEnabled(false);
    f_.Slider1->setEnabled(false);
  }
  ~CommandsDisabled() {
    f_.setCommandsEnabled(true);
    f_.transportBar->setEnabled(control_);
    f_.Slider1->setEnabled(slider_);
  }
  CommandsDisabled(const CommandsDisabled&) = delete;
  CommandsDisabled& operator=(const CommandsDisabled&) = delete;

 private:
  frmMain& f_;
  RunningCommand running_;
  const bool control_;
  const bool slider_;
};

// A cleared mark is 0, and its menu item says no more than its number.
void ClearMark(frmMain& f, int index) {
  f.state.Marks[index] = int16_t{0};
  f.mnuEditMark[index]->setText(QStringLiteral("ﾏｰｸ&%1").arg(index));
}

// A mark moved back by ms, a taken mark staying a whole number and a typed one a real.
MarkValue ShiftedBack(const MarkValue& mark, int32_t ms) {
  if (const auto* typed = std::get_if<double>(&mark)) return *typed - ms;
  return static_cast<int32_t>(MarkMilliseconds(mark) - ms);
}
// While the device saves, the status bar shows how far it has got after the text already there.
class SaveProgress {
 public:
  SaveProgress(frmMain& f, WaveDevice& device) : f_(f), text_(f.panelText(kPanel)) {
    connection_ = QObject::connect(&device, &WaveDevice::progress, &f, [this](int percent) {
      f_.setPanelText(kPanel, text_ + QStringLiteral(" %1%").arg(percent));
      // Painted at once: the save runs on this thread and lets no events run meanwhile.
      if (auto* panel = f_.StatusBar1->findChild<QLabel*>(kPanel)) panel->repaint();
    });
  }
  ~SaveProgress() {
    QObject::disconnect(connection_);
    f_.setPanelText(kPanel, text_);
  }
  SaveProgress(const SaveProgress&) = delete;
  SaveProgress& operator=(const SaveProgress&) = delete;

 private:
  frmMain& f_;
  const QString text_;
  QMetaObject::Connection connection_;
};

// The device's own text for a step it refused, as the command strings show it.
void ShowDeviceError(frmMain& f, int code) {
  f.Msg(DeviceErrorText(code), MsgIcon::Information, MsgButtons::Ok, MsgResult::Ok, QStringLiteral("MCIのエラー"));
}
}  // namespace

bool DeleteWave(frmMain& f, const QString& file, int32_t fromMs, std::optional<int32_t> toMs) {
  f.transport->close();
  f.transport->setFileName(QString());

  // A device of its own, driven by calls rather than command strings, so that nothing in the
  // name can change what it is asked to do. Each step is described as its command string would
  // be, for the failure message.
  WaveDevice sound(f.services.audio);
  QString step = QStringLiteral("open \"") + file + QStringLiteral("\" type waveaudio alias sound");
  int code = sound.open(file);
  if (code == 0) {
    const qint64 to = toMs ? *toMs : sound.lengthMs();
    step = QStringLiteral("delete sound from %1 to %2").arg(fromMs).arg(to);
    code = sound.deleteRange(fromMs, to);
  }
  if (code == 0) {
    step = QStringLiteral("save sound ");
    SaveProgress progress(f, sound);
    code = sound.save();
  }
  sound.close();
  if (code != 0) {
    ShowDeviceError(f, code);
    f.Msg(QStringLiteral("WAVファイルの部分削除ができませんでした。\ncmd= ") + step +
              QStringLiteral("\ndwError= ") + QString::number(code),
          MsgIcon::Warning, MsgButtons::Ok, MsgResult::Ok, QStringLiteral("MCI実行エラー"));
  }

  f.transport->setFileName(file);
  f.transport->open();
  return code == 0;
}

void mnuEditCutFrontMark_Click(frmMain& f) {
  if (!CutAllowed(f, true, false, QStringLiteral("先頭からマーク1位置までを削除します。"))) return;
  CommandsDisabled busy(f);
  const QString file = f.transport->fileName();
  const int32_t cutMs = MarkWholeMilliseconds(f.state.Marks[1]);
  const QString panel = f.panelText(kPanel);
  f.setPanelText(kPanel, kCuttingHead);
  const bool cut = DeleteWave(f, file, 0, cutMs);
  f.setPanelText(kPanel, panel);
  ClearMark(f, 1);
  // Everything behind mark 1 moved forward by the length removed: mark 2 follows its sound, and
  // one that lay inside the removed part no longer marks anything.
  if (cut && MarkIsSet(f.state.Marks[2])) {
    if (MarkMilliseconds(f.state.Marks[2]) > cutMs) {
      f.state.Marks[2] = ShiftedBack(f.state.Marks[2], cutMs);
      f.mnuEditMark[2]->setText(QStringLiteral("ﾏｰｸ&2 ") + MarkSecondsText(f.state.Marks[2]));
    } else {
      ClearMark(f, 2);
    }
  }
  f.PR_REFRESH();
  f.state.unsaved = false;
}

void mnuEditCutAfterMark_Click(frmMain& f) {
  if (!CutAllowed(f, false, true, QStringLiteral("マーク2位置から最後までを削除します。"))) return;
  CommandsDisabled busy(f);
  const QString file = f.transport->fileName();
  const QString panel = f.panelText(kPanel);
  f.setPanelText(kPanel, kCuttingTail);
  DeleteWave(f, file, MarkWholeMilliseconds(f.state.Marks[2]));
  f.setPanelText(kPanel, panel);
  ClearMark(f, 2);
  f.state.unsaved = false;
  f.PR_REFRESH();
}

void mnuEditGetMarkGap_Click(frmMain& f) {
  if (!CutAllowed(f, true, true, QStringLiteral("マーク1以前とマーク2以後を削除します。"))) return;
  CommandsDisabled busy(f);
  // What was confirmed is cut, whatever the events let run between the steps may try.
  const QString file = f.transport->fileName();
  const int32_t mark1 = MarkWholeMilliseconds(f.state.Marks[1]);
  const int32_t mark2 = MarkWholeMilliseconds(f.state.Marks[2]);
  // The tail goes first, so that the positions before mark 1 still hold for the second cut.
  f.setPanelText(kPanel, kCuttingTail);
  f.DoEvents();
  // A file cut at one end only is neither what was asked nor the original: after a failed first
  // cut the second is not made, and both marks stay.
  if (DeleteWave(f, file, mark2)) {
    ClearMark(f, 2);
    f.setPanelText(kPanel, kCuttingHead);
    f.DoEvents();
    DeleteWave(f, file, 0, mark1);
    ClearMark(f, 1);
  }
  f.PR_REFRESH();
  f.setPanelText(kPanel, QString());
  f.state.unsaved = false;
}
