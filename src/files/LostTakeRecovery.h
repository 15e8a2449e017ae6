#pragma once
// The recovery of recordings cut short by a crash, a kill or a power cut: after the window shows,
// the folders where takes are written are searched off the user-interface thread, and the takes
// no living process owns are offered in one dialog (save, open to listen, keep, discard). A take
// saved elsewhere that its folder would not let go is remembered in the settings and not offered
// again while it is unchanged.
#include <QStringList>
#include <vector>

#include "engine/LostTakes.h"

class QObject;
class SystemQueries;
struct AppContext;

// The folders takes are written into: the program's temporary folder, then the system's.
QStringList LostTakeFolders(SystemQueries& system);
// Starts the search on a thread of its own; its result comes back to context's thread as a
// queued call of OfferLostTakes, dropped if context is gone by then; context's end waits for it.
void StartLostTakeSearch(AppContext& c, QObject* context);
// Offers the found takes, but those saved before, and carries out the user's choices. A run with
// /CLOSE leaves them for the next start and says so on standard error.
void OfferLostTakes(AppContext& c, const std::vector<LostTake>& all);
