// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether the user's session has a bus to ask: its address, or the socket in the runtime folder.
// Without either, libdbus would start one of its own ("autolaunch") for nothing, so the program
// asks no session bus then.
bool SessionBusKnown();
