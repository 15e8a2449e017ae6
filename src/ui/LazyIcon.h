// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An icon made when it is first drawn (or asked for its sizes), not when the window that shows it
// is built: a theme lookup or an SVG parse then costs nothing until a button is painted, and only
// at the sizes painted.
#include <QIcon>
#include <functional>

QIcon LazyIcon(std::function<QIcon()> make);
