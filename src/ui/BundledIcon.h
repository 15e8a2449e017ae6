// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An icon that comes with the program, from the raw pixels drawn from its SVG at build time (one
// square image per pixel size), so that showing it loads no image plug-in. It is a LazyIcon: the
// pixels are read when the icon is first drawn or asked for its sizes.
#include <QIcon>
#include <initializer_list>

// name is the SVG's base name; sizes are the pixel sizes drawn for it.
QIcon BundledIcon(const QString& name, std::initializer_list<int> sizes);
