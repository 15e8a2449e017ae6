// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Playing from a mark, and the three seconds up to a mark.
struct AppContext;

void onEditPlayFromMark1(AppContext& c);
void onEditPlayToMark1(AppContext& c);
void onEditPlayFromMark2(AppContext& c);
void onEditPlayToMark2(AppContext& c);
