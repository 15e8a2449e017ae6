// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/MarkPlayback.h"
#include "context/ErrorTexts.h"

#include <algorithm>
#include <optional>

#include "context/AppContext.h"
#include "editing/Marks.h"
#include "transport/Transport.h"

namespace {
// The stretch played before a mark by the commands that play up to it, in seconds.
constexpr qint64 kLeadInSeconds = 3;

// A mark's frame; an unset mark counts as the start.
qint64 MarkFrame(const AppContext& c, int index) {
  const Mark mark = c.document.mark(index);
  return mark.isSet() ? mark.frame() : 0;
}

// A play the transport refuses (no file, a recording under way) or the sound card cannot start is
// told; nothing else shows it.
void Play(AppContext& c, std::optional<qint64> fromFrame, std::optional<qint64> toFrame) {
  Transport& transport = c.transport;
  if (transport.play(fromFrame, toFrame) == DeviceError::None) return;
  c.message(ErrorMessage(transport), transport.refusal() != Transport::Refusal::None ? MsgIcon::Warning : MsgIcon::Error);
}

// From the mark to the end of the file.
void PlayFromMark(AppContext& c, int index) { Play(c, MarkFrame(c, index), std::nullopt); }

// The lead-in up to the mark, starting no earlier than the start of the file.
void PlayToMark(AppContext& c, int index) {
  const qint64 mark = MarkFrame(c, index);
  const qint64 leadIn = kLeadInSeconds * c.transport.sampleRate();
  Play(c, std::max<qint64>(mark - leadIn, 0), mark);
}
}  // namespace

void onEditPlayFromMark1(AppContext& c) { PlayFromMark(c, 1); }
void onEditPlayToMark1(AppContext& c) { PlayToMark(c, 1); }
void onEditPlayFromMark2(AppContext& c) { PlayFromMark(c, 2); }
void onEditPlayToMark2(AppContext& c) { PlayToMark(c, 2); }
