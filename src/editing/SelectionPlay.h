// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Playing the stretch between the marks: from mark 1 up to the frame of mark 2, once or over and
// over until the user stops it or starts another run.
struct AppContext;

// Refused and told while a mark is unset or mark 1 is not before mark 2. With loop, each time the
// play reaches mark 2 it starts again at mark 1.
void onControlPlaySelection(AppContext& c, bool loop);
// Turns the loop of the selection play under way on or off: off, it ends when it reaches mark 2.
void setSelectionPlayLoops(AppContext& c, bool loop);
