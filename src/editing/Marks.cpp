#include "editing/Marks.h"

#include "app/AppContext.h"
#include "app/Numbers.h"
#include "app/ProgramDialogs.h"
#include "transport/Transport.h"

QString UnsetMarkCaption(int index) { return QStringLiteral("ﾏｰｸ&%1").arg(index); }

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
  return Mark(NearestFrame(RoundHalfEven(*seconds * 1000.0), rate));
}

void onEditMark(AppContext& c, int16_t index) { SetMarkAt(c, index, c.transport.positionFrames()); }

void SetMarkAt(AppContext& c, int16_t index, qint64 frame) {
  if (index != 1 && index != 2) return;
  c.state.Marks[index] = Mark(frame);
  c.view.setMarkCaption(index, QStringLiteral("ﾏｰｸ&%1 %2").arg(index).arg(MarkSecondsText(c.state.Marks[index], MarkRate(c))));
}

void MarkReset(AppContext& c) {
  for (int i : {1, 2}) {
    c.state.Marks[i] = Mark();
    c.view.setMarkCaption(i, UnsetMarkCaption(i));
  }
}

void onEditMarkDirect(AppContext& c) {
  const int rate = MarkRate(c);
  const MarkInputValues shown{MarkSecondsText(c.state.Marks[1], rate), MarkSecondsText(c.state.Marks[2], rate)};
  const std::optional<MarkInputValues> typed = c.programDialogs.askMarks(shown);
  if (!typed) return;
  const QString before[] = {shown.mark1, shown.mark2};
  const QString texts[] = {typed->mark1, typed->mark2};
  for (int i = 1; i <= 2; ++i) {
    // A box left as it was shown keeps its mark to the frame, also one between two milliseconds.
    if (texts[i - 1] != before[i - 1]) c.state.Marks[i] = MarkFromSecondsText(texts[i - 1], rate);
    const Mark& mark = c.state.Marks[i];
    c.view.setMarkCaption(i, mark.isSet() ? QStringLiteral("ﾏｰｸ&%1  ").arg(i) + MarkSecondsText(mark, rate)
                                          : UnsetMarkCaption(i));
  }
}
