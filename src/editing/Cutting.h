#pragma once
// Cutting the current file on disk by the marks.
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

struct AppContext;

// Edit > マーク1以前をｶｯﾄ, マーク2以後をｶｯﾄ, マーク1以前とマーク2以後をｶｯﾄ.
void onEditCutBeforeMark1(AppContext& c);
void onEditCutAfterMark2(AppContext& c);
void onEditKeepBetweenMarks(AppContext& c);

// A range of the file's frames to remove: from..to (no to: to the end).
struct RangeToRemove {
  qint64 from = 0;
  std::optional<qint64> to;
};

enum class CutOutcome {
  Cut,
  Failed,       // the device refused a step; the transport holds the file again
  FileChanged,  // the file is no longer the one the window loaded: nothing was done to either
};

// Removes the ranges from file, one after the other (each in the positions the one before left),
// saves the result in place in one step and reopens it in the transport: the file on disk is
// either as it was or cut as asked. beforeNext, where set, runs before each range after the first.
// Failures are reported to the user here (for a changed file, with the offer to load it again).
CutOutcome RemoveRanges(AppContext& c, const QString& file, const std::vector<RangeToRemove>& ranges,
                        const std::function<void(size_t index)>& beforeNext = {});
