// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/Cutting.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "context/AppContext.h"
#include "context/ErrorTexts.h"
#include "context/Numbers.h"
#include "context/Refresh.h"
#include "document/CutHistory.h"
#include "editing/CommandsDisabled.h"
#include "editing/Marks.h"
#include "editing/UndoCut.h"
#include "engine/DeviceError.h"
#include "engine/KeptVersion.h"
#include "engine/WaveDevice.h"
#include "files/ChangedFile.h"
#include "platform/SystemQueries.h"
#include "transport/Transport.h"

namespace {
constexpr MainView::Panel kPanel = MainView::Panel::Message;
using Cut = CutHistory::Cut;

// What a cut needs before it may touch the file; shows the first failing check's message.
bool CutAllowed(AppContext& c, bool needsMark1, bool needsMark2, const QString& confirmation) {
  if (c.document.isUnsaved()) {
    c.message(QCoreApplication::translate("Cutting", "一旦保存してから実行してください"), MsgIcon::Warning);
    return false;
  }
  if (needsMark1 && !c.document.mark(1).isSet()) {
    c.message(QCoreApplication::translate("Cutting", "マーク1がされていません"), MsgIcon::Information);
    return false;
  }
  if (needsMark2 && !c.document.mark(2).isSet()) {
    c.message(QCoreApplication::translate("Cutting", "マーク2がされていません"), MsgIcon::Information);
    return false;
  }
  if (needsMark1 && needsMark2 && c.document.mark(1).frame() >= c.document.mark(2).frame()) {
    c.message(QCoreApplication::translate("Cutting", "マーク1とマーク2の関係が不正です。取り出す範囲がありません。"), MsgIcon::Information);
    return false;
  }
  return c.message(confirmation, MsgIcon::Warning, MsgButtons::OkCancel, MsgResult::Cancel) == MsgResult::Ok;
}

// A cleared mark is unset, and its menu item says no more than its number.
void ClearMark(AppContext& c, int index) { c.document.setMark(index, Mark()); }

std::array<Mark, 2> Marks(const AppContext& c) { return {c.document.mark(1), c.document.mark(2)}; }

// How a failed step would read as its command string, times in the device's milliseconds.
QString DeleteStep(qint64 from, qint64 to, int rate) {
  return QStringLiteral("delete sound from %1 to %2").arg(NearestMilliseconds(from, rate)).arg(NearestMilliseconds(to, rate));
}

// While the device saves, the status bar shows how far it has got after the text it shows then.
class SaveProgress {
 public:
  SaveProgress(MainView& view, WaveDevice& device) : view_(view) {
    connection_ = QObject::connect(&device, &WaveDevice::progress, &device, [this](int percent) {
      if (!text_) text_ = view_.panelText(kPanel);
      view_.setPanelText(kPanel, *text_ + QStringLiteral(" %1%").arg(percent));
      // Painted at once: the save runs on this thread and lets no events run meanwhile.
      view_.repaintPanel(kPanel);
    });
  }
  ~SaveProgress() {
    QObject::disconnect(connection_);
    if (text_) view_.setPanelText(kPanel, *text_);
  }
  SaveProgress(const SaveProgress&) = delete;
  SaveProgress& operator=(const SaveProgress&) = delete;

 private:
  MainView& view_;
  std::optional<QString> text_;
  QMetaObject::Connection connection_;
};

// The device's text for a step that failed, then which step it was, as the command strings name it.
void ShowCutFailure(AppContext& c, DeviceError error, const QString& step) {
  c.message(DeviceErrorText(error), MsgIcon::Information, MsgButtons::Ok, MsgResult::Ok, QCoreApplication::translate("Cutting", "MCIのエラー"));
  c.message(QCoreApplication::translate("Cutting", "WAVファイルの部分削除ができませんでした。\ncmd= %1\ndwError= %2").arg(step).arg(DeviceErrorCode(error)), MsgIcon::Warning,
            MsgButtons::Ok, MsgResult::Ok, QCoreApplication::translate("Cutting", "MCI実行エラー"));
}

// The disk space the cut writes: the new file of what is kept, or for a cut of the tail alone (made
// in place) the copy of the tail that its undo keeps.
qint64 BytesTheCutWrites(const QString& file, qint64 length, const std::vector<Transport::FrameRange>& ranges) {
  if (length <= 0) return 0;
  qint64 left = length;
  for (const auto& r : ranges) left -= r.to.value_or(left) - r.from;
  const bool tailOnly = ranges.size() == 1 && !ranges[0].to;
  const double share = static_cast<double>(tailOnly ? length - left : left) / static_cast<double>(length);
  return static_cast<qint64>(static_cast<double>(QFileInfo(file).size()) * share);
}

// Frees the oldest undo steps while the disk lacks the room the cut needs; what is still short
// after that, the cut does without undo data.
void MakeRoomForCut(AppContext& c, const QString& file, qint64 bytes) {
  const QString folder = QFileInfo(file).absolutePath();
  for (;;) {
    const std::optional<qint64> free = c.services.system.FreeBytesAvailable(folder);
    if (!free || *free >= bytes || !c.document.history().dropOldest()) return;
  }
}

enum class CutOutcome { Cut, CutWithoutUndo, Failed, FileChanged };

// Removes the ranges from the open file and saves it in place in one step: the file on disk is
// either as it was or cut as asked. Failures are reported to the user here (for a changed file,
// with the offer to load it again). A cut made goes into the history with the marks before it and
// those it leaves (marksAfter).
CutOutcome RemoveRanges(AppContext& c, Cut cut, const std::vector<Transport::FrameRange>& ranges,
                        const std::array<Mark, 2>& marksAfter, const std::function<void(size_t index)>& beforeNext = {}) {
  const QString file = c.transport.device().path();
  // The marks were set on the file the window loaded: one that another program has changed or
  // put under its name since (also while the confirmation was shown) is not cut, and the window
  // keeps what it shows until the user chooses to load the file again.
  if (c.transport.device().fileChangedOnDisk()) {
    OfferReloadOfChangedFile(c);
    return CutOutcome::FileChanged;
  }
  // A file removed under the window is not written again by its cut.
  if (!QFileInfo::exists(file)) {
    ShowCutFailure(c, DeviceError::FileNotFound, QStringLiteral("open \"") + file + QStringLiteral("\" type waveaudio alias sound"));
    return CutOutcome::Failed;
  }
  const qint64 length = c.transport.lengthFrames();
  MakeRoomForCut(c, file, BytesTheCutWrites(file, length, ranges));
  const std::array<Mark, 2> marksBefore = Marks(c);
  KeepOutcome keep;
  size_t failedStep = 0;
  DeviceError error = DeviceError::None;
  {
    SaveProgress progress(c.view, c.transport.device());
    error = c.transport.cut(ranges, keep, [&c] { return c.document.history().dropOldest(); }, beforeNext, &failedStep);
  }
  if (error != DeviceError::None) {
    // A refused range is named by its frames as milliseconds; a failed save as the save.
    QString step = QStringLiteral("save sound ");
    if (failedStep < ranges.size()) {
      const auto& r = ranges[failedStep];
      step = DeleteStep(r.from, r.to.value_or(length), c.transport.sampleRate());
    }
    ShowCutFailure(c, error, step);
    return CutOutcome::Failed;
  }
  if (keep.noRoom) {
    // The steps before this one lead to a file that no longer is: undo starts again from here.
    c.document.history().clear();
    ShowCutHistory(c);
    return CutOutcome::CutWithoutUndo;
  }
  // A cut that changed nothing (a mark at the very end) keeps nothing and adds no step.
  if (keep.kept) c.document.history().add({cut, marksBefore, marksAfter, std::move(keep.kept)});
  ShowCutHistory(c);
  return CutOutcome::Cut;
}

// What the status bar shows after a cut: the text before it, or that it cannot be undone.
void ShowAfterCut(AppContext& c, CutOutcome outcome, const QString& before) {
  c.view.setPanelText(kPanel, outcome == CutOutcome::CutWithoutUndo ? QCoreApplication::translate("Cutting", "元に戻すためのデータを残す場所がないため、このカットは元に戻せません。") : before);
}
}  // namespace

void onEditCutBeforeMark1(AppContext& c) {
  if (!CutAllowed(c, true, false, QCoreApplication::translate("Cutting", "先頭からマーク1位置までを削除します。"))) return;
  CommandsDisabled busy(c);
  const qint64 cut = c.document.mark(1).frame();
  // Everything behind mark 1 moves forward by the length removed: mark 2 follows its sound, and
  // one that lay inside the removed part no longer marks anything.
  const Mark mark2 = c.document.mark(2);
  const std::array<Mark, 2> after{Mark(), mark2.isSet() && mark2.frame() > cut ? Mark(mark2.frame() - cut) : Mark()};
  const QString panel = c.view.panelText(kPanel);
  c.view.setPanelText(kPanel, QCoreApplication::translate("Cutting", "マーク1以前を削除しています。"));
  const CutOutcome outcome = RemoveRanges(c, Cut::BeforeMark1, {{0, cut}}, after);
  ShowAfterCut(c, outcome, panel);
  if (outcome == CutOutcome::FileChanged) return;
  ClearMark(c, 1);
  if (outcome != CutOutcome::Failed && mark2.isSet()) c.document.setMark(2, after[1]);
  RefreshAfterOpen(c);
  c.document.setUnsaved(false);
}

void onEditCutAfterMark2(AppContext& c) {
  if (!CutAllowed(c, false, true, QCoreApplication::translate("Cutting", "マーク2位置から最後までを削除します。"))) return;
  CommandsDisabled busy(c);
  const QString panel = c.view.panelText(kPanel);
  c.view.setPanelText(kPanel, QCoreApplication::translate("Cutting", "マーク2以後を削除しています。"));
  const CutOutcome outcome =
      RemoveRanges(c, Cut::AfterMark2, {{c.document.mark(2).frame(), std::nullopt}}, {c.document.mark(1), Mark()});
  ShowAfterCut(c, outcome, panel);
  if (outcome == CutOutcome::FileChanged) return;
  ClearMark(c, 2);
  c.document.setUnsaved(false);
  RefreshAfterOpen(c);
}

void onEditKeepBetweenMarks(AppContext& c) {
  if (!CutAllowed(c, true, true, QCoreApplication::translate("Cutting", "マーク1以前とマーク2以後を削除します。"))) return;
  CommandsDisabled busy(c);
  // What was confirmed is cut, whatever the events let run between the steps may try.
  const qint64 mark1 = c.document.mark(1).frame();
  const qint64 mark2 = c.document.mark(2).frame();
  // The tail goes first, so that the positions before mark 1 still hold for the second range.
  // Both are removed from the content and saved once: a full disk or a kill leaves the file as
  // it was or cut at both ends, never at one. After a failure both marks stay for another try.
  c.view.setPanelText(kPanel, QCoreApplication::translate("Cutting", "マーク2以後を削除しています。"));
  c.letEventsRun();
  const auto headNext = [&c](size_t) {
    c.view.setPanelText(kPanel, QCoreApplication::translate("Cutting", "マーク1以前を削除しています。"));
    c.letEventsRun();
  };
  const CutOutcome outcome = RemoveRanges(c, Cut::OutsideMarks, {{mark2, std::nullopt}, {0, mark1}}, {}, headNext);
  if (outcome == CutOutcome::Cut || outcome == CutOutcome::CutWithoutUndo) {
    ClearMark(c, 2);
    ClearMark(c, 1);
  }
  RefreshAfterOpen(c);
  ShowAfterCut(c, outcome, QString());
  c.document.setUnsaved(false);
}
