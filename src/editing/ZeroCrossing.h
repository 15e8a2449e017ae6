// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Options > ゼロクロスに合わせる: while on, a mark being set (the mark command, the strip, a
// nudge, a typed mark) goes to the nearest place within a few milliseconds where the sound
// crosses zero, so that a cut there does not click. Kept in the settings (SnapMarksToZero: "1" on,
// else off).
#include <QtGlobal>
#include <vector>

struct AppContext;

// How far from the frame asked for a mark may move to reach a crossing.
inline constexpr int kSnapMilliseconds = 5;

// The frame among [first, first + frames) nearest `at` where the first channel crosses zero: a
// zero sample, or of two neighbours of opposite signs the one nearer zero. With none there, the
// quietest frame (the least sum of all channels' magnitudes). Ties go to the frame nearer `at`,
// then the earlier. samples: those frames interleaved by channel. `at` itself when there are no
// frames.
qint64 NearestZeroCrossing(const std::vector<qint32>& samples, int channels, qint64 first, qint64 at);

bool SnapToZeroOn(const AppContext& c);
// The frame a mark asked for at `frame` is set at: with the option on, the crossing within
// kSnapMilliseconds of it among the open file's frames, only later ones for direction > 0 and only
// earlier ones for direction < 0 (a nudge, so that it never snaps back where it came from);
// otherwise, or where the sound cannot be read (a recording under way, a file that is not integer
// PCM), `frame` itself.
qint64 SnappedMarkFrame(AppContext& c, qint64 frame, int direction = 0);
// The option's item: turns it over and stores it; returns whether it is now on.
bool onOptionsSnapToZero(AppContext& c);
