// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/Marks.h"

#include <QCoreApplication>

#include "context/AppContext.h"
#include "context/Numbers.h"
#include "context/ProgramDialogs.h"
#include "editing/ZeroCrossing.h"
#include "transport/Transport.h"

// Converts marks between frame numbers and the seconds people read and type, and stores them in
// the document. A play position or a retyped time passes through SnappedMarkFrame before setMark
// stores it, and chooseMark then makes it the mark that nudges act on. Both conversions go through
// whole milliseconds, so a frame turned to text and back can come out different: at 44100, frame
// 100 shows as 0.002, which reads back as frame 88. The dialog therefore converts only boxes whose
// text changed.
QString UnsetMarkCaption(int index) { return QCoreApplication::translate("Marks", "ﾏｰｸ&%1").arg(index); }

int MarkRate(const AppContext& c) {
  const int rate = c.transport.sampleRate();
  return rate > 0 ? rate : c.state.Frequency;
}

QString MarkSecondsText(const Mark& mark, int rate) {
  if (!mark.isSet()) return QString();
  return ShortestDecimal(static_cast<double>(NearestMilliseconds(mark.frame(), rate)) / 1000.0);
}

Mark MarkFromSecondsText(const QString& text, int rate) {
  const std::optional<double> seconds = LeadingNumberIfAny(text, /*skipBlanks=*/true);
  if (!seconds) return Mark();
  // Rounds to whole milliseconds before looking for the frame: 0.0625 gives 62.5, which goes to
  // the even 62, so frame 2976 at 48000.
  return Mark(NearestFrame(RoundHalfEven(*seconds * 1000.0), rate));
}

void onEditMark(AppContext& c, int16_t index) { SetMarkAt(c, index, c.transport.positionFrames()); }

void SetMarkAt(AppContext& c, int16_t index, qint64 frame) {
  c.document.setMark(index, Mark(SnappedMarkFrame(c, frame)));
  c.document.chooseMark(index);
}

QString MarkCaption(int index, const Mark& mark, Document::MarkOrigin origin, int rate) {
  if (!mark.isSet()) return UnsetMarkCaption(index);
  // The dialog's captions have two blanks before the time, the others one.
  const QString caption = origin == Document::MarkOrigin::Typed ? QCoreApplication::translate("Marks", "ﾏｰｸ&%1  %2")
                                                                : QCoreApplication::translate("Marks", "ﾏｰｸ&%1 %2");
  return caption.arg(index).arg(MarkSecondsText(mark, rate));
}

void onEditMarkDirect(AppContext& c) {
  const int rate = MarkRate(c);
  const MarkInputValues shown{MarkSecondsText(c.document.mark(1), rate), MarkSecondsText(c.document.mark(2), rate)};
  const std::optional<MarkInputValues> typed = c.programDialogs.askMarks(shown);
  if (!typed) return;
  const QString before[] = {shown.mark1, shown.mark2};
  const QString texts[] = {typed->mark1, typed->mark2};
  for (int i = 1; i <= 2; ++i) {
    // A box left as it was shown keeps its mark to the frame, also one between two milliseconds.
    const bool retyped = texts[i - 1] != before[i - 1];
    // An emptied box counts as retyped and yields an unset mark, which clears the stored one.
    Mark mark = retyped ? MarkFromSecondsText(texts[i - 1], rate) : c.document.mark(i);
    if (retyped && mark.isSet()) mark = Mark(SnappedMarkFrame(c, mark.frame()));
    // Runs for untouched boxes too, so after OK both marks count as typed.
    c.document.setMark(i, mark, Document::MarkOrigin::Typed);
    // With both boxes retyped, mark 2 ends up chosen because it comes last.
    if (retyped && mark.isSet()) c.document.chooseMark(i);
  }
}
