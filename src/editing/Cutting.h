#pragma once
// Cutting the current file on disk by the marks.
#include <QString>
#include <cstdint>
#include <optional>

struct AppContext;

// Edit > マーク1以前をｶｯﾄ, マーク2以後をｶｯﾄ, マーク1以前とマーク2以後をｶｯﾄ.
void onEditCutBeforeMark1(AppContext& c);
void onEditCutAfterMark2(AppContext& c);
void onEditKeepBetweenMarks(AppContext& c);

// Removes the range fromMs..toMs (no toMs: to the end) from file, saves it in place and reopens it
// in the transport. The device takes whole milliseconds: the commands round a typed mark's
// fraction away before. Failures are reported to the user here; the result tells whether the file
// was cut.
bool RemoveRange(AppContext& c, const QString& file, int32_t fromMs, std::optional<int32_t> toMs = {});
