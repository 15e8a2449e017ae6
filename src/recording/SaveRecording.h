// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File > 保管: writes the recording to its target.
#include <QString>
#include <QtGlobal>

struct AppContext;

void onFileSave(AppContext& c);
// Size in bytes of the largest take file of the sound device ("~mci....tmp", any letter case) in
// the temporary folders; 0 when there is none or no folder can be listed.
qint64 largestTakeFileSize(AppContext& c);
