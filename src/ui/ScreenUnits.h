#pragma once
// The screen measures a window needs for the program's twips: the twips per pixel of the screen
// that shows it, and that screen's available geometry.
#include <QRect>

class QWidget;

// Twips per pixel of the screen that shows the widget (15 at 96 dots per inch).
double TwipsPerPixel(const QWidget* widget);
// The available geometry of the screen that shows the window.
QRect WorkAreaOf(const QWidget& window);
