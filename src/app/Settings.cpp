/*
 * Reads checked numbers from the settings store and carries window placements between the store
 * and the screen. Placements are stored in twips relative to the work area, so saving turns pixels
 * into twips and restoring turns them back, both with the scale of the window's screen. Restoring
 * first measures the window as it stands, to have defaults for a missing size, then limits the
 * stored values to the work area before moving the window.
 */
#include "app/Settings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "app/Numbers.h"
#include "platform/SettingsStore.h"

// Zero stands for missing, unreadable and out of range alike, so callers can treat it as not set.
// Nothing is clamped: with the range 1 to 32767, a stored "40000" gives 0.
int64_t StoredWholeNumber(SettingsStore& store, const QString& key, int64_t min, int64_t max) {
  bool ok = false;
  const qint64 v = store.GetSetting(settings::kApp, settings::kSection, key, QString()).trimmed().toLongLong(&ok);
  return ok && v >= min && v <= max ? v : 0;
}

// The minimum size is applied before the edges are checked, because the check needs the final
// size. With a screen height of 15000, a height of 6000 and a top of 12000, the bottom would be at
// 18000, so the top becomes 9000.
Placement RestorePlacement(SettingsStore& store, const QString& section, const Placement& current,
                           double minWidth, double minHeight, double screenWidth, double screenHeight) {
  auto read = [&](const QString& key, double def) {
    const QString text = store.GetSetting(settings::kApp, section, key, ShortestDecimal(def));
    return static_cast<double>(RoundHalfEven(LeadingNumber(text)));
  };
  Placement p;
  p.top = std::max(0.0, read(QStringLiteral("Top"), 0));
  p.left = std::max(0.0, read(QStringLiteral("Left"), 0));
  p.width = std::max(minWidth, read(QStringLiteral("Width"), current.width));
  p.height = std::max(minHeight, read(QStringLiteral("Height"), current.height));
  if (p.height + p.top > screenHeight) p.top = screenHeight - p.height;
  if (p.width + p.left > screenWidth) p.left = screenWidth - p.width;
  return p;
}

void SavePlacement(SettingsStore& store, const QString& section, const Placement& p) {
  store.SaveSetting(settings::kApp, section, QStringLiteral("Top"), ShortestDecimal(p.top));
  store.SaveSetting(settings::kApp, section, QStringLiteral("Left"), ShortestDecimal(p.left));
  store.SaveSetting(settings::kApp, section, QStringLiteral("Height"), ShortestDecimal(p.height));
  store.SaveSetting(settings::kApp, section, QStringLiteral("Width"), ShortestDecimal(p.width));
}

// An inch has 1440 twips: 96 dpi gives 15 per pixel, 120 dpi gives 12. Without a usable screen or
// dpi, 96 is assumed, so the result is never a division by zero.
double TwipsPerPixel(const QWidget* widget) {
  const QScreen* screen = widget && widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
  const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
  return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

Placement PlacementOfWindow(const QRect& frame, const QRect& geometry, const QRect& workArea, double tpp) {
  // The position is the frame's, within the work area, since moving a window that is not shown
  // yet places its frame; the size is the window's own, since its frame is not known then.
  auto twips = [tpp](int pixels) { return static_cast<double>(RoundHalfEven(pixels * tpp)); };
  return {twips(frame.top() - workArea.top()), twips(frame.left() - workArea.left()), twips(geometry.width()),
          twips(geometry.height())};
}

// At 110 dpi a pixel is about 13.09 twips: pixel 5 is stored as 65, which divides back to 4.97 and
// rounds to 5, where truncating would give 4.
WindowSpot WindowSpotOf(const Placement& p, const QRect& workArea, double tpp) {
  // Rounded, not truncated: whole twips of a whole pixel come back to that pixel at any scale.
  auto pixels = [tpp](double twips) { return static_cast<int>(RoundHalfEven(twips / tpp)); };
  return {QPoint(pixels(p.left) + workArea.left(), pixels(p.top) + workArea.top()), pixels(p.width)};
}

namespace {
QRect WorkAreaOf(const QWidget& window) {
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
}
}  // namespace

void RestoreFormPlacement(QWidget& window, const QString& windowName, SettingsStore& store,
                          double minWidthTwips, double minHeightTwips) {
  const double tpp = TwipsPerPixel(&window);
  const QRect avail = WorkAreaOf(window);
  const Placement current = PlacementOfWindow(window.frameGeometry(), window.geometry(), avail, tpp);
  const Placement p = RestorePlacement(store, settings::PlacementSection(windowName), current,
                                       minWidthTwips, minHeightTwips, avail.width() * tpp,
                                       avail.height() * tpp);
  // A stored width above the design width widens the window; the height follows from the layout.
  const WindowSpot spot = WindowSpotOf(p, avail, tpp);
  // A narrower stored width is ignored. The stored height is not applied either; it only helped to
  // keep the bottom edge on the screen.
  if (spot.width > window.width()) window.setFixedWidth(spot.width);
  window.move(spot.framePosition);
}

void SaveFormPlacement(QWidget& window, const QString& windowName, SettingsStore& store) {
  SavePlacement(store, settings::PlacementSection(windowName),
                PlacementOfWindow(window.frameGeometry(), window.geometry(), WorkAreaOf(window), TwipsPerPixel(&window)));
}
