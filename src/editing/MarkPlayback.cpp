#include "editing/MarkPlayback.h"

#include <algorithm>

#include "app/AppContext.h"
#include "editing/Marks.h"
#include "transport/Transport.h"

namespace {
// The stretch played before a mark by the commands that play up to it.
constexpr int32_t kLeadInMs = 3000;

// A play the transport refuses (no file, a recording under way) or the sound card cannot start is
// told; nothing else shows it.
void Play(AppContext& c) {
  Transport& transport = c.transport;
  if (transport.play() == 0) return;
  c.message(transport.errorMessage(), transport.refusal() != Transport::Refusal::None ? MsgIcon::Warning : MsgIcon::Error);
}

// From the mark to the end of the file: no To, so the play runs to the end.
void PlayFromMark(AppContext& c, int index) {
  c.transport.setFrom(MarkWholeMilliseconds(c.state.Marks[index]));
  Play(c);
}

// The lead-in up to the mark, starting no earlier than the start of the file.
void PlayToMark(AppContext& c, int index) {
  const int32_t mark = MarkWholeMilliseconds(c.state.Marks[index]);
  const int32_t start = static_cast<int32_t>(std::max<int64_t>(int64_t{mark} - kLeadInMs, 0));
  c.transport.setFrom(start);
  c.transport.setTo(mark);
  Play(c);
}
}  // namespace

void onEditPlayFromMark1(AppContext& c) { PlayFromMark(c, 1); }
void onEditPlayToMark1(AppContext& c) { PlayToMark(c, 1); }
void onEditPlayFromMark2(AppContext& c) { PlayFromMark(c, 2); }
void onEditPlayToMark2(AppContext& c) { PlayToMark(c, 2); }
