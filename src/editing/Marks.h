#pragma once
// The two marks on the time line: taken from the play position, typed in a dialog, shown in the
// captions of the mark menu items.
#include <QString>
#include <cstdint>

#include "app/ProgramState.h"

struct AppContext;

// The seconds text of a mark: whole milliseconds (halves to even), tenths cut: 12345 ms -> "12.3".
QString MarkSecondsText(const MarkValue& mark);
// A mark as a 32-bit whole number of milliseconds: rounded halves to even, held within the 32-bit
// range (a typed mark may be far larger).
int32_t MarkWholeMilliseconds(const MarkValue& mark);
// Mark command: mark index (1 or 2) from the transport's position.
void onEditMark(AppContext& c, int16_t index);
// The mark command at a point the user shows (the overview strip) instead of the position.
void SetMarkAt(AppContext& c, int16_t index, int32_t ms);
// Both marks from the current position, mark 1 first.
void MarkReset(AppContext& c);
// Edit > マーク直接入力: the dialog to type both marks; OK stores both boxes as marks
// (milliseconds, double) and updates the mark captions.
void onEditMarkDirect(AppContext& c);
