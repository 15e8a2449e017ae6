#pragma once
// The units of the windows' layouts. The main window and the About box are laid out in design
// units, 1440 to the inch (15 to a pixel at 96 dots per inch), so that a layout keeps its size on
// a screen of any scale; each length becomes whole pixels of the screen that shows the widget.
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
