// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File > ファイルの複製: copies the open file under a new name and works on the copy.
struct AppContext;

void onFileDuplicate(AppContext& c);
