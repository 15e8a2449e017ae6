// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Clock.h"

// Each call asks the system anew; nothing is kept between calls.
QDateTime SystemClock::now() const { return QDateTime::currentDateTime(); }
