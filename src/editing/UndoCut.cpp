// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/UndoCut.h"

#include <QCoreApplication>

#include "context/AppContext.h"
#include "context/ErrorTexts.h"
#include "context/Refresh.h"
#include "document/CutHistory.h"
#include "editing/CommandsDisabled.h"
#include "engine/DeviceError.h"
#include "engine/WaveDevice.h"
#include "files/ChangedFile.h"
#include "transport/Transport.h"

namespace {

void ShowMarks(AppContext& c, const std::array<Mark, 2>& marks) {
  for (int i : {1, 2}) c.document.setMark(i, marks[static_cast<size_t>(i - 1)]);
}

// What undo and redo may not do: take a recording not saved yet with them.
bool StepAllowed(AppContext& c) {
  if (!c.document.isUnsaved()) return true;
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
  if (const DeviceError error = c.transport.putBack(*step.other); error != DeviceError::None) {
    c.message(QCoreApplication::translate("UndoCut", "カットを元に戻せませんでした。\n") + DeviceErrorText(error), MsgIcon::Warning);
    return false;
  }
  return true;
}
}  // namespace

namespace {
// Takes the next step back (undo) or forward (redo); done, the step goes on the other list, so that
// the other command takes it again; failed, it stays where it was.
void TakeStep(AppContext& c, bool back) {
  CutHistory& history = c.document.history();
  if (!(back ? history.canUndo() : history.canRedo()) || !StepAllowed(c)) return;
  CutHistory::Step step = back ? history.takeUndo() : history.takeRedo();
  const bool done = PutBack(c, step);
  const std::array<Mark, 2> marks = back ? step.marksBefore : step.marksAfter;
  if (done == back) history.pushRedo(std::move(step));
  else history.pushUndo(std::move(step));
  if (done) {
    RefreshAfterOpen(c);
    ShowMarks(c, marks);
  }
  ShowCutHistory(c);
}
}  // namespace

void onEditUndo(AppContext& c) { TakeStep(c, true); }
void onEditRedo(AppContext& c) { TakeStep(c, false); }

void ShowCutHistory(AppContext& c) {
  const CutHistory& h = c.document.history();
  c.view.setEditStep(MainView::EditStep::Undo,
                     h.canUndo() ? QCoreApplication::translate("UndoCut", "元に戻す: %1").arg(CutHistory::cutName(h.nextUndo().cut)) : QCoreApplication::translate("UndoCut", "元に戻す"), h.canUndo());
  c.view.setEditStep(MainView::EditStep::Redo,
                     h.canRedo() ? QCoreApplication::translate("UndoCut", "やり直し: %1").arg(CutHistory::cutName(h.nextRedo().cut)) : QCoreApplication::translate("UndoCut", "やり直し"), h.canRedo());
}

void ForgetCutHistory(AppContext& c) {
  c.document.history().clear();
  ShowCutHistory(c);
}
