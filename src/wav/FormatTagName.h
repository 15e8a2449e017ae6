// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The display name of a wave format tag, as the properties dialog shows it.
#include <QString>
#include <cstdint>

// The registered name of tag, or "UNKNOWN". The tag is the header's signed 16-bit value, so the
// on-disk 0xFFFF arrives as -1 ("DEVELOPMENT").
QString FormatTagName(int16_t tag);
