// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Design units, 1440 to the inch (15 to a pixel at 96 dots per inch): the About box's layout and
// the few lengths of the main window that no widget tells, so that they keep their size on a
// screen of any scale; each length becomes whole pixels of the screen that shows the widget.
#include <QRect>

class QWidget;

// The logical dots per inch of the screen that shows the widget (96 where none tells).
double DotsPerInch(const QWidget* widget);
// Design units per pixel of that screen (15 at 96 dots per inch).
double DesignUnitsPerPixel(const QWidget* widget);
// A length in design units as whole pixels of that screen, and back; halves to even.
int DesignUnitsToPixels(const QWidget* widget, double units);
int PixelsToDesignUnits(const QWidget* widget, int pixels);
// The available geometry of the screen that shows the window.
QRect WorkAreaOf(const QWidget& window);
