// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small moves on the time line from the keyboard: the play position (Shift or Ctrl with Left and
// Right) and the chosen mark, the one last set, dragged or nudged (the same keys with Alt), by
// 10 ms or by one frame.
#include <QtGlobal>

struct AppContext;

enum class NudgeStep { TenMilliseconds, Frame };

// The frames of one nudge at the given frames per second (10 ms: the nearest whole frame, at least one).
qint64 NudgeFrames(NudgeStep step, int rate);
// Where a nudge of the play position goes: the position moved by one step forward (direction > 0)
// or back, kept within the file. The window seeks there as the strip's click does
// (SeekToPosition: refused while recording, a play going on from the new place).
qint64 NudgedPosition(const AppContext& c, NudgeStep step, int direction);
// Moves the chosen mark by one step, kept within the file, then to a zero crossing beyond it when
// that option is on; its caption follows. Nothing without a file or a chosen mark that is set.
void onEditNudgeMark(AppContext& c, NudgeStep step, int direction);
