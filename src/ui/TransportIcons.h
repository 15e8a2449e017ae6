// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Icons of the transport bar's buttons: the desktop theme's media icons where the theme
// has them, else simple drawn shapes, so that no button is ever blank; in the palette's colours
// (PaletteIcon).
#include <QIcon>

#include "transport/Transport.h"

QIcon TransportIcon(Transport::Command command);
// The drawn shape alone, as used when the theme lacks the icon.
QIcon DrawnTransportIcon(Transport::Command command);
