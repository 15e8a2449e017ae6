#include "editing/Cutting.h"

#include "context/AppContext.h"
#include "context/Numbers.h"
#include "context/Refresh.h"
#include "context/RunningCommand.h"
#include "engine/DeviceError.h"
#include "engine/WaveDevice.h"
#include "files/ChangedFile.h"
#include "transport/Transport.h"

namespace {
const QString kSaveFirst = QStringLiteral("一旦保存してから実行してください");
const QString kMark1NotSet = QStringLiteral("マーク1がされていません");
const QString kMark2NotSet = QStringLiteral("マーク2がされていません");
const QString kBadRelation = QStringLiteral("マーク1とマーク2の関係が不正です。取り出す範囲がありません。");
const QString kCuttingTail = QStringLiteral("マーク2以後を削除しています。");
const QString kCuttingHead = QStringLiteral("マーク1以前を削除しています。");
constexpr MainView::Panel kPanel = MainView::Panel::Message;

// What a cut needs before it may touch the file; shows the first failing check's message.
bool CutAllowed(AppContext& c, bool needsMark1, bool needsMark2, const QString& confirmation) {
  if (c.document.isUnsaved()) {
    c.message(kSaveFirst, MsgIcon::Warning);
    return false;
  }
  if (needsMark1 && !c.document.mark(1).isSet()) {
    c.message(kMark1NotSet, MsgIcon::Information);
    return false;
  }
  if (needsMark2 && !c.document.mark(2).isSet()) {
    c.message(kMark2NotSet, MsgIcon::Information);
    return false;
  }
  if (needsMark1 && needsMark2 && c.document.mark(1).frame() >= c.document.mark(2).frame()) {
    c.message(kBadRelation, MsgIcon::Information);
    return false;
  }
  return c.message(confirmation, MsgIcon::Warning, MsgButtons::OkCancel, MsgResult::Cancel) == MsgResult::Ok;
}

// Menus, toolbars, the transport buttons and the slider stay disabled while a cut runs, and every
// other way to start a command is refused, so that no second command starts in the middle of it
// (the cut of both ends lets pending events run).
class CommandsDisabled {
 public:
  explicit CommandsDisabled(AppContext& c)
      : view_(c.view), running_(c), control_(c.view.transportEnabled()), slider_(c.view.sliderEnabled()) {
    view_.setCommandsEnabled(false);
    view_.setTransportEnabled(false);
    view_.setSliderEnabled(false);
  }
  ~CommandsDisabled() {
    view_.setCommandsEnabled(true);
    view_.setTransportEnabled(control_);
    view_.setSliderEnabled(slider_);
  }
  CommandsDisabled(const CommandsDisabled&) = delete;
  CommandsDisabled& operator=(const CommandsDisabled&) = delete;

 private:
  MainView& view_;
  RunningCommand running_;
  const bool control_;
  const bool slider_;
};

// A cleared mark is unset, and its menu item says no more than its number.
void ClearMark(AppContext& c, int index) {
  c.document.setMark(index, Mark());
}

// How a failed step would read as its command string, times in the device's milliseconds.
QString DeleteStep(qint64 from, qint64 to, int rate) {
  return QStringLiteral("delete sound from %1 to %2").arg(NearestMilliseconds(from, rate)).arg(NearestMilliseconds(to, rate));
}
// While the device saves, the status bar shows how far it has got after the text already there.
class SaveProgress {
 public:
  SaveProgress(MainView& view, WaveDevice& device) : view_(view), text_(view.panelText(kPanel)) {
    connection_ = QObject::connect(&device, &WaveDevice::progress, &device, [this](int percent) {
      view_.setPanelText(kPanel, text_ + QStringLiteral(" %1%").arg(percent));
      // Painted at once: the save runs on this thread and lets no events run meanwhile.
      view_.repaintPanel(kPanel);
    });
  }
  ~SaveProgress() {
    QObject::disconnect(connection_);
    view_.setPanelText(kPanel, text_);
  }
  SaveProgress(const SaveProgress&) = delete;
  SaveProgress& operator=(const SaveProgress&) = delete;

 private:
  MainView& view_;
  const QString text_;
  QMetaObject::Connection connection_;
};

// The device's own text for a step it refused, as the command strings show it.
void ShowDeviceError(AppContext& c, int code) {
  c.message(DeviceErrorText(code), MsgIcon::Information, MsgButtons::Ok, MsgResult::Ok, QStringLiteral("MCIのエラー"));
}
}  // namespace

CutOutcome RemoveRanges(AppContext& c, const QString& file, const std::vector<RangeToRemove>& ranges,
                        const std::function<void(size_t index)>& beforeNext) {
  // A device of its own, driven by calls rather than command strings, so that nothing in the
  // name can change what it is asked to do. Each step is described as its command string would
  // be, for the failure message.
  WaveDevice sound(c.services.audio);
  QString step = QStringLiteral("open \"") + file + QStringLiteral("\" type waveaudio alias sound");
  int code = sound.open(file);
  // The marks were set on the file the window loaded: one that another program has changed or
  // put under its name since (also while the confirmation was shown) is not cut, and the window
  // keeps what it shows until the user chooses to load the file again.
  if (code == 0 && sound.fileIdentity() != c.transport.device().fileIdentity()) {
    sound.close();
    OfferReloadOfChangedFile(c);
    return CutOutcome::FileChanged;
  }
  c.transport.close();
  for (size_t i = 0; i < ranges.size() && code == 0; ++i) {
    if (i > 0 && beforeNext) beforeNext(i);
    const qint64 to = ranges[i].to ? *ranges[i].to : sound.lengthFrames();
    step = DeleteStep(ranges[i].from, to, sound.sampleRate());
    code = sound.deleteFrames(ranges[i].from, to);
  }
  // The ranges are removed from the content only; the one save writes what is left.
  if (code == 0) {
    step = QStringLiteral("save sound ");
    SaveProgress progress(c.view, sound);
    code = sound.save();
  }
  sound.close();
  if (code != 0) {
    ShowDeviceError(c, code);
    c.message(QStringLiteral("WAVファイルの部分削除ができませんでした。\ncmd= ") + step +
              QStringLiteral("\ndwError= ") + QString::number(code),
          MsgIcon::Warning, MsgButtons::Ok, MsgResult::Ok, QStringLiteral("MCI実行エラー"));
  }

  c.transport.open(file);
  return code == 0 ? CutOutcome::Cut : CutOutcome::Failed;
}

void onEditCutBeforeMark1(AppContext& c) {
  if (!CutAllowed(c, true, false, QStringLiteral("先頭からマーク1位置までを削除します。"))) return;
  CommandsDisabled busy(c);
  const QString file = c.document.path();
  const qint64 cut = c.document.mark(1).frame();
  const QString panel = c.view.panelText(kPanel);
  c.view.setPanelText(kPanel, kCuttingHead);
  const CutOutcome outcome = RemoveRanges(c, file, {{0, cut}});
  c.view.setPanelText(kPanel, panel);
  if (outcome == CutOutcome::FileChanged) return;
  ClearMark(c, 1);
  // Everything behind mark 1 moved forward by the length removed: mark 2 follows its sound, and
  // one that lay inside the removed part no longer marks anything.
  if (outcome == CutOutcome::Cut && c.document.mark(2).isSet()) {
    if (c.document.mark(2).frame() > cut) {
      c.document.setMark(2, Mark(c.document.mark(2).frame() - cut));
    } else {
      ClearMark(c, 2);
    }
  }
  RefreshAfterOpen(c);
  c.document.setUnsaved(false);
}

void onEditCutAfterMark2(AppContext& c) {
  if (!CutAllowed(c, false, true, QStringLiteral("マーク2位置から最後までを削除します。"))) return;
  CommandsDisabled busy(c);
  const QString file = c.document.path();
  const QString panel = c.view.panelText(kPanel);
  c.view.setPanelText(kPanel, kCuttingTail);
  const CutOutcome outcome = RemoveRanges(c, file, {{c.document.mark(2).frame(), std::nullopt}});
  c.view.setPanelText(kPanel, panel);
  if (outcome == CutOutcome::FileChanged) return;
  ClearMark(c, 2);
  c.document.setUnsaved(false);
  RefreshAfterOpen(c);
}

void onEditKeepBetweenMarks(AppContext& c) {
  if (!CutAllowed(c, true, true, QStringLiteral("マーク1以前とマーク2以後を削除します。"))) return;
  CommandsDisabled busy(c);
  // What was confirmed is cut, whatever the events let run between the steps may try.
  const QString file = c.document.path();
  const qint64 mark1 = c.document.mark(1).frame();
  const qint64 mark2 = c.document.mark(2).frame();
  // The tail goes first, so that the positions before mark 1 still hold for the second range.
  // Both are removed from the content and saved once: a full disk or a kill leaves the file as
  // it was or cut at both ends, never at one. After a failure both marks stay for another try.
  c.view.setPanelText(kPanel, kCuttingTail);
  c.letEventsRun();
  const auto headNext = [&c](size_t) {
    c.view.setPanelText(kPanel, kCuttingHead);
    c.letEventsRun();
  };
  if (RemoveRanges(c, file, {{mark2, std::nullopt}, {0, mark1}}, headNext) == CutOutcome::Cut) {
    ClearMark(c, 2);
    ClearMark(c, 1);
  }
  RefreshAfterOpen(c);
  c.view.setPanelText(kPanel, QString());
  c.document.setUnsaved(false);
}
