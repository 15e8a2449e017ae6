// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two marks on the time line: taken from the play position, typed in a dialog, shown in the
// captions of the mark menu items. A mark is a frame of the open file; people see and type it in
// seconds to the millisecond.
#include <QString>
#include <cstdint>

#include "document/Document.h"

struct AppContext;

// Frames per second of the time line the marks are on: the open file's, or with none, that of
// new recordings.
int MarkRate(const AppContext& c);
// A mark's time in seconds to the millisecond, as the dialog and the captions show it: 2.345,
// 3.25, 7.3, 5, 0. Empty for an unset mark.
QString MarkSecondsText(const Mark& mark, int rate);
// The mark typed in seconds: the frame nearest the time to the millisecond; unset when the text
// holds no number (blanks, tabs and line feeds are skipped; the point separates the decimals).
Mark MarkFromSecondsText(const QString& text, int rate);
// The caption of an unset mark's menu item: no more than its number.
QString UnsetMarkCaption(int index);
// The caption of mark index's menu item for the mark as it was last given: "ﾏｰｸ&1 2.5" (the dialog's
// with two blanks), or for an unset mark UnsetMarkCaption.
QString MarkCaption(int index, const Mark& mark, Document::MarkOrigin origin, int rate);
// Mark command: mark index (1 or 2) at the transport's position, the frame it has reached; with
// the zero-crossing option on, at the crossing nearest it (editing/ZeroCrossing). The mark set
// becomes the chosen one, which the mark nudges move.
void onEditMark(AppContext& c, int16_t index);
// The mark command at a frame the user shows (the overview strip) instead of the position.
void SetMarkAt(AppContext& c, int16_t index, qint64 frame);
// Edit > マーク直接入力: the dialog to type both marks; OK stores both boxes as marks (the
// captions follow the document). A box shows its mark as it was typed, so OK without typing changes nothing.
// A retyped mark goes to a zero crossing as the mark command's does, and becomes the chosen one.
void onEditMarkDirect(AppContext& c);
