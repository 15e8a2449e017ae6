// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// After a file has been (re)opened: position 0, the length, and the slider's range and ticks.
struct AppContext;

void RefreshAfterOpen(AppContext& c);
