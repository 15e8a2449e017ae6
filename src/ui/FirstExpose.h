// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A window's first time on the screen: once it shows and its native window is exposed, so that
// what it draws is there.
#include <functional>

class QWidget;

// Calls exposed once, at the first expose of window's native window after it shows (at once when
// it is already exposed).
void WhenFirstExposed(QWidget& window, std::function<void()> exposed);
