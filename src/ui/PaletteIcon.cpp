// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PaletteIcon.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <algorithm>
#include <cmath>

namespace {

// What a coloured part is brought to against the button: well above the 3:1 that graphics need,
// since thin strokes blend into the button at their edges.
constexpr double kPartContrast = 4.5;
// Below this saturation a pixel counts as grey: it takes the text colour.
constexpr int kGreySaturation = 64;

double Channel(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

double Luminance(const QColor& c) {
  return 0.2126 * Channel(c.redF()) + 0.7152 * Channel(c.greenF()) + 0.0722 * Channel(c.blueF());
}

QColor Mix(const QColor& a, const QColor& b, double t) {
  return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                          static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                          static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// A coloured part moved towards the text colour just as far as it needs to stand out.
QColor StandingOut(const QColor& colour, const QColor& foreground, const QColor& background) {
  QColor c = colour;
  for (int step = 1; step <= 10 && ContrastRatio(c, background) < kPartContrast; ++step)
    c = Mix(colour, foreground, step / 10.0);
  return c;
}

class PaletteIconEngine final : public QIconEngine {
 public:
  explicit PaletteIconEngine(QIcon source) : source_(std::move(source)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    painter->drawPixmap(rect, scaledPixmap(rect.size() * scale, mode, state, scale));
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return scaledPixmap(size, mode, state, 1.0);
  }
  // size is in device pixels, as QIcon::pixmap passes it.
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    const QPixmap drawn = source_.pixmap(size / scale, scale, QIcon::Normal, state);
    const QPalette palette = QGuiApplication::palette();
    const bool disabled = mode == QIcon::Disabled;
    const QPalette::ColorGroup group = disabled ? QPalette::Disabled : QPalette::Active;
    QPixmap tinted = QPixmap::fromImage(TintForPalette(drawn.toImage(), palette.color(group, QPalette::ButtonText),
                                                       palette.color(group, QPalette::Button), disabled));
    tinted.setDevicePixelRatio(drawn.devicePixelRatio());
    return tinted;
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return source_.actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return source_.availableSizes(mode, state);
  }
  bool isNull() override { return false; }
  QString key() const override { return QStringLiteral("PaletteIconEngine"); }
  QIconEngine* clone() const override { return new PaletteIconEngine(*this); }

 private:
  QIcon source_;
};

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QImage TintForPalette(const QImage& image, const QColor& foreground, const QColor& background, bool disabled) {
  QImage out = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      const QColor pixel = QColor::fromRgba(line[x]);
      const int alpha = pixel.alpha();
      if (alpha == 0) continue;
      QColor c;
      int a = alpha;
      if (disabled) {
        c = foreground;
      } else if (pixel.hsvSaturation() < kGreySaturation) {
        // Dark greys are drawn, light ones (a page, a label) let the button through.
        c = foreground;
        a = static_cast<int>(alpha * std::clamp((255 - pixel.value()) / 96.0, 0.0, 1.0));
      } else {
        c = StandingOut(pixel, foreground, background);
      }
      line[x] = qRgba(c.red(), c.green(), c.blue(), a);
    }
  }
  return out;
}

QIcon PaletteIcon(QIcon source) { return QIcon(new PaletteIconEngine(std::move(source))); }
