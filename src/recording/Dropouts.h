// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the running or last recording lost, as the status bar shows it.
#include <QString>

struct AppContext;

// "音切れ 3回 (0.12秒)"; empty when it lost nothing.
QString DropoutsText(AppContext& c);
