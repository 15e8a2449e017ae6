// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Options > show toolbar 1, toolbar 2, the level meter and the waveform strip: each item shows or
// hides its row of the main window. The toolbars' choice lasts for the run; the level meter's and
// the strip's are kept in the settings (ShowLevelMeter, ShowOverview: "0" hides, else shown).
#include "context/MainView.h"

struct AppContext;

// Turns the row over, and stores the choice where one is kept.
void onOptionsShowRow(AppContext& c, MainView::Row row);
// Shows or hides the level meter and the strip as stored; each is shown while nothing is stored.
void RestoreShownRows(AppContext& c);
