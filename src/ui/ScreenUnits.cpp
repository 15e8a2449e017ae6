/*
 * Finds a window's screen, or the primary one without it, and falls back on fixed values with no
 * screen.
 */
#include "ui/ScreenUnits.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

double TwipsPerPixel(const QWidget* widget) {
  const QScreen* screen = widget && widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
  const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
  // 1440 twips make an inch.
  return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

QRect WorkAreaOf(const QWidget& window) {
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
}
