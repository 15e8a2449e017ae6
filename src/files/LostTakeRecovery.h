// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The recovery of recordings cut short by a crash, a kill or a power cut: after the window shows,
// the folders where takes are written are searched off the user-interface thread, and the
// recordings no living process owns (a paused one's takes together) are offered in one dialog
// (save, open to listen, keep, discard), with the file each was meant for. One running program of
// the user's at a time searches and offers; another leaves the takes to it. A take saved elsewhere
// that its folder would not let go is remembered in the settings and not offered again while it
// is unchanged.
#include <QStringList>
#include <vector>

#include "engine/LostTakes.h"

class QObject;
class SystemQueries;
struct AppContext;

// The folders takes are written into: the program's temporary folder, then the system's.
QStringList LostTakeFolders(SystemQueries& system);
// Starts the search on a thread of its own, unless another program of the user's is offering lost
// takes; its result comes back to context's thread as a queued call of OfferLostTakes, dropped if
// context is gone by then; context's end stops it after the take it is at and waits for that.
// False when another program has the offer.
bool StartLostTakeSearch(AppContext& c, QObject* context);
// Offers the found takes, but those saved before, and carries out the user's choices. A run with
// /CLOSE leaves them for the next start and says so on standard error.
void OfferLostTakes(AppContext& c, const std::vector<LostTake>& all);

// A lost recording opened to listen to (its pieces first joined into one take): held, so that no
// other program offers it meanwhile, with the file it was meant for.
struct ListenedLostTake {
  HeldTake take;
  QString target;
};
// File > 保管 while the open file is a lost recording being listened to: asks for a name (the one
// it was meant for suggested), saves it there and opens the saved file. False when the open file
// is no such recording.
bool SaveListenedLostTake(AppContext& c);
