// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TransportIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "ui/LazyIcon.h"
#include "ui/PaletteIcon.h"

namespace {

using B = Transport::Command;

// Maps a command to its standard media icon name for QIcon::fromTheme. The switch has no default,
// so a compiler that warns about unhandled enumerators points here when a command is added.
const char* ThemeName(B b) {
  switch (b) {
    case B::Previous: return "media-skip-backward";
    case B::Next: return "media-skip-forward";
    case B::Play: return "media-playback-start";
    case B::Pause: return "media-playback-pause";
    case B::Back: return "media-seek-backward";
    case B::Step: return "media-seek-forward";
    case B::Stop: return "media-playback-stop";
    case B::Record: return "media-record";
  }
  return "";
}

// A triangle pointing right (or left) in the box x..x+w of a 16-pixel square.
QPainterPath Triangle(qreal x, qreal w, bool left) {
  QPainterPath p;
  // The tip is on the side it points to and the base on the other: Triangle(5, 8, true) has its
  // tip at x = 5 and its base at x = 13.
  const qreal tip = left ? x : x + w, base = left ? x + w : x;
  p.moveTo(base, 3);
  p.lineTo(tip, 8);
  p.lineTo(base, 13);
  p.closeSubpath();
  return p;
}

QPixmap Draw(B b, int size) {
  QPixmap pm(size, size);
  // A new pixmap holds undefined pixels, so it is cleared before anything is painted.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // All shapes below are given in a 16-unit square. At size 24 the scale is 1.5, so the stop
  // square from 4 to 12 covers pixels 6 to 18.
  p.scale(size / 16.0, size / 16.0);
  p.setPen(Qt::NoPen);
  // Grey and red: PaletteIcon turns them into the palette's colours.
  p.setBrush(QColor(0x30, 0x30, 0x30));
  switch (b) {
    case B::Previous:
      p.drawRect(QRectF(3, 3, 2, 10));
      p.drawPath(Triangle(5, 8, true));
      break;
    case B::Next:
      p.drawPath(Triangle(3, 8, false));
      p.drawRect(QRectF(11, 3, 2, 10));
      break;
    case B::Play: p.drawPath(Triangle(4, 9, false)); break;
    case B::Pause:
      p.drawRect(QRectF(4, 3, 3, 10));
      p.drawRect(QRectF(9, 3, 3, 10));
      break;
    case B::Back:
      // The triangles span 1 to 8 and 8 to 15, so the tip of the second touches the base of the
      // first.
      p.drawPath(Triangle(1, 7, true));
      p.drawPath(Triangle(8, 7, true));
      break;
    case B::Step:
      p.drawPath(Triangle(1, 7, false));
      p.drawPath(Triangle(8, 7, false));
      break;
    case B::Stop: p.drawRect(QRectF(4, 4, 8, 8)); break;
    case B::Record:
      p.setBrush(QColor(0xd0, 0x20, 0x20));
      p.drawEllipse(QRectF(3, 3, 10, 10));
      break;
  }
  return pm;
}

}  // namespace

QIcon DrawnTransportIcon(Transport::Command command) {
  QIcon icon;
  // Each size is painted from the shapes, not stretched from another, so edges stay sharp.
  for (int size : {16, 24, 32}) icon.addPixmap(Draw(command, size));
  return icon;
}

QIcon TransportIcon(Transport::Command command) {
  // The lambda keeps its own copy of command, so it may run after this function returns. The drawn
  // icon is the fallback that fromTheme returns when the theme has no icon of that name.
  return PaletteIcon(
      LazyIcon([command] { return QIcon::fromTheme(QLatin1String(ThemeName(command)), DrawnTransportIcon(command)); }));
}
