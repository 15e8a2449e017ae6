// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Double-clicks on the length and position labels.
#include <QString>

#include "context/MainView.h"

struct AppContext;

// A number of seconds as minutes and seconds: 125.5 -> "2M 5.5S", 754.321 -> "12M 34.321S"; the
// seconds to the millisecond, in their shortest form.
QString MinutesSecondsText(double seconds);
// The length and position labels: shows the value after "=" in minutes and seconds. Other
// labels, and captions without "=", do nothing.
void onLabelDoubleClicked(AppContext& c, MainView::Text label);
