// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Cutting the open file on disk by the marks, and taking cuts back.
struct AppContext;

// Edit > マーク1以前をｶｯﾄ, マーク2以後をｶｯﾄ, マーク1以前とマーク2以後をｶｯﾄ. Each cut is made through the
// transport's own device in one save, and kept in the cut history for undo where the disk has room.
void onEditCutBeforeMark1(AppContext& c);
void onEditCutAfterMark2(AppContext& c);
void onEditKeepBetweenMarks(AppContext& c);
