#include "edit/MarkPlayback.h"

#include <algorithm>

#include "app/frmMain.h"
#include "edit/Marks.h"
#include "transport/Transport.h"

namespace {
// The stretch played before a mark by the commands that play up to it.
constexpr int32_t kLeadInMs = 3000;

// From the mark to the end of the file: no To, so the play runs to the end.
void PlayFromMark(frmMain& f, int index) {
  f.transport->setFrom(MarkWholeMilliseconds(f.state.Marks[index]));
  f.transport->play();
}

// The lead-in up to the mark, starting no earlier than the start of the file.
void PlayToMark(frmMain& f, int index) {
  const int32_t mark = MarkWholeMilliseconds(f.state.Marks[index]);
  const int32_t start = static_cast<int32_t>(std::max<int64_t>(int64_t{mark} - kLeadInMs, 0));
  f.transport->setFrom(start);
  f.transport->setTo(mark);
  f.transport->play();
}
}  // namespace

void mnuEditPlayFromMark1_Click(frmMain& f) { PlayFromMark(f, 1); }
void mnuEditPlayToMark1_Click(frmMain& f) { PlayToMark(f, 1); }
void mnuEditPlayFromMark2_Click(frmMain& f) { PlayFromMark(f, 2); }
void mnuEditPlayToMark2_Click(frmMain& f) { PlayToMark(f, 2); }
