/*
 * Keeps the two marks in the program state and their menu captions in step. Marks come from the
 * transport's position, from a given point or from typed seconds; the first two ways meet in
 * SetMarkAt, while typed ones are stored directly as doubles.
 */
#include "editing/Marks.h"

#include <algorithm>

#include "app/AppContext.h"
#include "app/Numbers.h"
#include "app/ProgramDialogs.h"
#include "transport/Transport.h"

QString MarkSecondsText(const MarkValue& mark) {
  const int64_t ms = RoundHalfEven(MarkMilliseconds(mark));
  return ShortestDecimal(static_cast<double>(ms / 100) / 10.0);
}

int32_t MarkWholeMilliseconds(const MarkValue& mark) {
  const int64_t ms = RoundHalfEven(MarkMilliseconds(mark));
  return static_cast<int32_t>(std::clamp<int64_t>(ms, INT32_MIN, INT32_MAX));
}

void onEditMark(AppContext& c, int16_t index) {
  SetMarkAt(c, index, static_cast<int32_t>(c.transport.position()));
}

void SetMarkAt(AppContext& c, int16_t index, int32_t ms) {
  // Guards onEditMark too, which passes its index on unchecked.
  if (index != 1 && index != 2) return;
  c.state.Marks[index] = ms;
  c.view.setMarkCaption(index, QStringLiteral("ﾏｰｸ&%1 %2").arg(index).arg(MarkSecondsText(ms)));
}

void MarkReset(AppContext& c) {
  onEditMark(c, 1);
  onEditMark(c, 2);
}

void onEditMarkDirect(AppContext& c) {
  const std::optional<MarkInputValues> typed =
      c.programDialogs.askMarks({MarkSecondsText(c.state.Marks[1]), MarkSecondsText(c.state.Marks[2])});
  // Without values, both marks and their captions stay as they are.
  if (!typed) return;
  const QString texts[] = {typed->mark1, typed->mark2};
  for (int i = 1; i <= 2; ++i) {
    // The texts count from 0, the marks from 1. Typing 1.5 stores 1500.0.
    const double ms = LeadingNumber(texts[i - 1], /*skipBlanks=*/true) * 1000.0;
    c.state.Marks[i] = ms;
    c.view.setMarkCaption(i, QStringLiteral("ﾏｰｸ&%1  ").arg(i) + MarkSecondsText(c.state.Marks[i]));
  }
}
