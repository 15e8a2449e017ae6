// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's icons in the colours of the palette in effect, so that they read on a light and a
// dark desktop alike. Each time the icon is drawn, its source is recoloured against the
// application's palette: the greys (outlines, digits, shapes) become the button text, light fills
// become see-through, and coloured parts keep their hue but are brought towards the button text
// until they stand out from the button. A palette change repaints the buttons, and with them the
// icons, in the new colours.
#include <QColor>
#include <QIcon>
#include <QImage>

// The icon drawn from source (made lazily, as a LazyIcon) in the palette's colours.
QIcon PaletteIcon(QIcon source);

// The recolouring itself: image's pixels against a button of colour background with text of
// colour foreground. A disabled icon is a plain mask in the (disabled) foreground.
QImage TintForPalette(const QImage& image, const QColor& foreground, const QColor& background, bool disabled);

// The WCAG contrast ratio of two colours (1 to 21), from their relative luminance.
double ContrastRatio(const QColor& a, const QColor& b);
