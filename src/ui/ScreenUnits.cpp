// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ScreenUnits.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "context/Numbers.h"

namespace {
// Converts lengths between design units and pixels through one ratio, 1440 over the screen's
// logical dots per inch, and finds a window's work area, with the primary screen and then fixed
// values as fallbacks.
constexpr double kDesignUnitsPerInch = 1440;
}  // namespace

double DotsPerInch(const QWidget* widget) {
  const QScreen* screen = widget && widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
  const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
  return dpi > 0 ? dpi : 96.0;
}

double DesignUnitsPerPixel(const QWidget* widget) { return kDesignUnitsPerInch / DotsPerInch(widget); }

// At 144 dots per inch a pixel is 10 units, so 25 units make 2.5 and round to 2.
int DesignUnitsToPixels(const QWidget* widget, double units) {
  return static_cast<int>(RoundHalfEven(units / DesignUnitsPerPixel(widget)));
}

int PixelsToDesignUnits(const QWidget* widget, int pixels) {
  return static_cast<int>(RoundHalfEven(pixels * DesignUnitsPerPixel(widget)));
}

QRect WorkAreaOf(const QWidget& window) {
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
}
