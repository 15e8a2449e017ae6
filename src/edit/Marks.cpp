/*
 * Takes marks from the play position or through the modal input dialog, and converts them to
 * display text and to whole milliseconds for cutting and playing.
 */
#include "edit/Marks.h"

#include <QAction>
#include <algorithm>

#include "app/Numbers.h"
#include "app/frmMain.h"
#include "edit/MarkInput.h"
#include "transport/Transport.h"
#include "platform/Dialogs.h"
#include "platform/ModalDialogs.h"

QString MarkSecondsText(const MarkValue& mark) {
  const int64_t ms = RoundHalfEven(MarkMilliseconds(mark));
  // The integer division drops the rest of the tenth: 12987 ms gives 129, shown as 12.9 and not
  // 13.0.
  return ShortestDecimal(static_cast<double>(ms / 100) / 10.0);
}

int32_t MarkWholeMilliseconds(const MarkValue& mark) {
  const int64_t ms = RoundHalfEven(MarkMilliseconds(mark));
  // A typed mark can exceed 32 bits; cast without the clamp, it would become another position.
  return static_cast<int32_t>(std::clamp<int64_t>(ms, INT32_MIN, INT32_MAX));
}

void mnuEditMark_Click(frmMain& f, int16_t index) {
  if (index != 1 && index != 2) return;
  const auto position = static_cast<int32_t>(f.transport->position());
  f.state.Marks[index] = position;
  f.mnuEditMark[index]->setText(QStringLiteral("ﾏｰｸ&%1 %2").arg(index).arg(MarkSecondsText(position)));
}

void MarkReset(frmMain& f) {
  mnuEditMark_Click(f, 1);
  mnuEditMark_Click(f, 2);
}

void mnuEditMarkDirect_Click(frmMain& f) {
  MarkInput dialog(f);
  f.services.modalDialogs.runModal(dialog);
}
