// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A command that found its file changed or replaced on disk by another program since it was
// loaded, and so did nothing: the user is told so and may load the file as it now is.
struct AppContext;

// The question, and on Yes the load of the document's file as it is now (an unsaved recording is
// then discarded, which the question says, and Enter answers No).
void OfferReloadOfChangedFile(AppContext& c);
