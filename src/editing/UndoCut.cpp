#include "editing/UndoCut.h"

#include <QCoreApplication>

#include "app/AppContext.h"
#include "app/ErrorTexts.h"
#include "app/Refresh.h"
#include "document/CutHistory.h"
#include "editing/CommandsDisabled.h"
#include "editing/Marks.h"
#include "engine/DeviceError.h"
#include "engine/WaveDevice.h"
#include "files/ChangedFile.h"
#include "transport/Transport.h"

namespace {

void ShowMarks(AppContext& c, const std::array<Mark, 2>& marks) {
  for (int i = 1; i <= 2; ++i) {
    const Mark& mark = marks[static_cast<size_t>(i - 1)];
    c.state.Marks[i] = mark;
    c.view.setMarkCaption(i, mark.isSet() ? QCoreApplication::translate("Marks", "ﾏｰｸ&%1 %2").arg(i).arg(MarkSecondsText(mark, MarkRate(c))) : UnsetMarkCaption(i));
  }
}

// What undo and redo may not do: take a recording not saved yet with them.
bool StepAllowed(AppContext& c) {
  if (!c.state.unsaved) return true;
  c.message(QCoreApplication::translate("UndoCut", "一旦保存してから実行してください"), MsgIcon::Warning);
  return false;
}

// Puts the step's other version of the file in place. A file changed by another program since is
// left alone, and the user may load it as it now is; the step stays where it was.
bool PutBack(AppContext& c, CutHistory::Step& step) {
  CommandsDisabled busy(c);
  if (c.transport.device().fileChangedOnDisk()) {
    OfferReloadOfChangedFile(c);
    return false;
  }
  if (const int code = c.transport.putBack(*step.other)) {
    c.message(QCoreApplication::translate("UndoCut", "カットを元に戻せませんでした。\n") + DeviceErrorText(code), MsgIcon::Warning);
    return false;
  }
  return true;
}
}  // namespace

void onEditUndo(AppContext& c) {
  if (!c.cutHistory.canUndo() || !StepAllowed(c)) return;
  CutHistory::Step step = c.cutHistory.takeUndo();
  const bool done = PutBack(c, step);
  const std::array<Mark, 2> marks = step.marksBefore;
  if (done) c.cutHistory.pushRedo(std::move(step));
  else c.cutHistory.pushUndo(std::move(step));
  if (done) {
    RefreshAfterOpen(c);
    ShowMarks(c, marks);
  }
  ShowCutHistory(c);
}

void onEditRedo(AppContext& c) {
  if (!c.cutHistory.canRedo() || !StepAllowed(c)) return;
  CutHistory::Step step = c.cutHistory.takeRedo();
  const bool done = PutBack(c, step);
  const std::array<Mark, 2> marks = step.marksAfter;
  if (done) c.cutHistory.pushUndo(std::move(step));
  else c.cutHistory.pushRedo(std::move(step));
  if (done) {
    RefreshAfterOpen(c);
    ShowMarks(c, marks);
  }
  ShowCutHistory(c);
}

void ShowCutHistory(AppContext& c) {
  const CutHistory& h = c.cutHistory;
  c.view.setEditStep(MainView::EditStep::Undo,
                     h.canUndo() ? QCoreApplication::translate("UndoCut", "元に戻す: %1").arg(CutHistory::cutName(h.nextUndo().cut)) : QCoreApplication::translate("UndoCut", "元に戻す"), h.canUndo());
  c.view.setEditStep(MainView::EditStep::Redo,
                     h.canRedo() ? QCoreApplication::translate("UndoCut", "やり直し: %1").arg(CutHistory::cutName(h.nextRedo().cut)) : QCoreApplication::translate("UndoCut", "やり直し"), h.canRedo());
}

void ForgetCutHistory(AppContext& c) {
  c.cutHistory.clear();
  ShowCutHistory(c);
}
