// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/Nudges.h"

#include <algorithm>

#include "context/AppContext.h"
#include "context/Numbers.h"
#include "editing/Marks.h"
#include "editing/ZeroCrossing.h"
#include "transport/Transport.h"

namespace {
qint64 Moved(const AppContext& c, qint64 frame, NudgeStep step, int direction) {
  const qint64 by = NudgeFrames(step, MarkRate(c));
  // The upper bound is the length itself, one past the last frame, so a position or mark can rest
  // at the very end. A direction of 0 moves back.
  return std::clamp<qint64>(frame + (direction > 0 ? by : -by), 0, c.transport.lengthFrames());
}
}  // namespace

qint64 NudgeFrames(NudgeStep step, int rate) {
  if (step == NudgeStep::Frame) return 1;
  // At 44100 this gives 441 frames; the minimum of 1 keeps a nudge moving at rates so low that 10
  // ms rounds to no frame.
  return std::max<qint64>(1, NearestFrame(10, rate));
}

qint64 NudgedPosition(const AppContext& c, NudgeStep step, int direction) {
  return Moved(c, c.transport.positionFrames(), step, direction);
}

void onEditNudgeMark(AppContext& c, NudgeStep step, int direction) {
  const int index = c.document.chosenMark();
  const Mark mark = c.document.mark(index);
  if (c.transport.state() == Transport::State::NoFile || !mark.isSet()) return;
  const qint64 moved = Moved(c, mark.frame(), step, direction);
  // A mark already at an end stays there rather than snapping back inwards.
  const qint64 frame = moved == mark.frame() ? moved : SnappedMarkFrame(c, moved, direction);
  c.document.setMark(index, Mark(frame));
}
