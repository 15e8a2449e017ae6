#include "editing/MarkPlayback.h"
#include "context/ErrorTexts.h"

#include <algorithm>

#include "context/AppContext.h"
#include "editing/Marks.h"
#include "transport/Transport.h"

namespace {
// The stretch played before a mark by the commands that play up to it.
constexpr qint64 kLeadInMs = 3000;

// The transport takes whole milliseconds: a mark's nearest one. A mark within the file stays
// within it, also where its nearest millisecond lies past the last whole one; an unset mark
// counts as the start.
qint64 MarkPlayMs(AppContext& c, int index) {
  const Mark mark = c.document.mark(index);
  const qint64 ms = MarkMilliseconds(mark, c.transport.sampleRate());
  return mark.frame() <= c.transport.lengthFrames() ? std::min(ms, c.transport.length()) : ms;
}

// A play the transport refuses (no file, a recording under way) or the sound card cannot start is
// told; nothing else shows it.
void Play(AppContext& c) {
  Transport& transport = c.transport;
  if (transport.play() == 0) return;
  c.message(ErrorMessage(transport), transport.refusal() != Transport::Refusal::None ? MsgIcon::Warning : MsgIcon::Error);
}

// From the mark to the end of the file: no To, so the play runs to the end.
void PlayFromMark(AppContext& c, int index) {
  c.transport.setFrom(MarkPlayMs(c, index));
  Play(c);
}

// The lead-in up to the mark, starting no earlier than the start of the file.
void PlayToMark(AppContext& c, int index) {
  const qint64 mark = MarkPlayMs(c, index);
  c.transport.setFrom(std::max<qint64>(mark - kLeadInMs, 0));
  c.transport.setTo(mark);
  Play(c);
}
}  // namespace

void onEditPlayFromMark1(AppContext& c) { PlayFromMark(c, 1); }
void onEditPlayToMark1(AppContext& c) { PlayToMark(c, 1); }
void onEditPlayFromMark2(AppContext& c) { PlayFromMark(c, 2); }
void onEditPlayToMark2(AppContext& c) { PlayToMark(c, 2); }
