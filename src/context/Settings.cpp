// SPDX-License-Identifier: GPL-3.0-or-later
#include "context/Settings.h"

#include <algorithm>

#include "context/Numbers.h"
#include "platform/SettingsStore.h"

int64_t StoredWholeNumber(SettingsStore& store, const QString& key, int64_t min, int64_t max) {
  bool ok = false;
  const qint64 v = store.GetSetting(settings::kApp, settings::kSection, key, QString()).trimmed().toLongLong(&ok);
  return ok && v >= min && v <= max ? v : 0;
}

Placement RestorePlacement(SettingsStore& store, const QString& section, const Placement& current,
                           double minWidth, double minHeight, double screenWidth, double screenHeight) {
  auto read = [&](const QString& key, double def) {
    const QString text = store.GetSetting(settings::kApp, section, key, ShortestDecimal(def));
    return static_cast<double>(RoundHalfEven(LeadingNumber(text)));
  };
  Placement p;
  p.top = std::max(0.0, read(QStringLiteral("Top"), 0));
  p.left = std::max(0.0, read(QStringLiteral("Left"), 0));
  // A size stored on a larger screen shrinks to this one, but never below the least size.
  p.width = std::max(minWidth, std::min(read(QStringLiteral("Width"), current.width), screenWidth));
  p.height = std::max(minHeight, std::min(read(QStringLiteral("Height"), current.height), screenHeight));
  // Moved up or left to end on the screen, but never past its top or left edge, where the title
  // bar would be out of reach.
  if (p.height + p.top > screenHeight) p.top = std::max(0.0, screenHeight - p.height);
  if (p.width + p.left > screenWidth) p.left = std::max(0.0, screenWidth - p.width);
  return p;
}

void SavePlacement(SettingsStore& store, const QString& section, const Placement& p) {
  store.SaveSetting(settings::kApp, section, QStringLiteral("Top"), ShortestDecimal(p.top));
  store.SaveSetting(settings::kApp, section, QStringLiteral("Left"), ShortestDecimal(p.left));
  store.SaveSetting(settings::kApp, section, QStringLiteral("Height"), ShortestDecimal(p.height));
  store.SaveSetting(settings::kApp, section, QStringLiteral("Width"), ShortestDecimal(p.width));
}

Placement PlacementOfWindow(const QRect& frame, const QRect& geometry, const QRect& workArea, double tpp) {
  // The position is the frame's, within the work area, since moving a window that is not shown
  // yet places its frame; the size is the window's own, since its frame is not known then.
  auto twips = [tpp](int pixels) { return static_cast<double>(RoundHalfEven(pixels * tpp)); };
  return {twips(frame.top() - workArea.top()), twips(frame.left() - workArea.left()), twips(geometry.width()),
          twips(geometry.height())};
}

WindowSpot WindowSpotOf(const Placement& p, const QRect& workArea, double tpp) {
  // Rounded, not truncated: whole twips of a whole pixel come back to that pixel at any scale.
  auto pixels = [tpp](double twips) { return static_cast<int>(RoundHalfEven(twips / tpp)); };
  return {QPoint(pixels(p.left) + workArea.left(), pixels(p.top) + workArea.top()),
          QSize(pixels(p.width), pixels(p.height))};
}

bool WindowSystemPlacesWindows(const QString& platformName) {
  return platformName.startsWith(QLatin1String("wayland"));
}

namespace {
// The store keeps twips, 1440 to the inch.
double TwipsPerPixel(const WindowGeometry& now) { return 1440.0 / now.dotsPerInch; }
}  // namespace

WindowSpot RestoreWindowPlacement(SettingsStore& store, const QString& windowName, const WindowGeometry& now,
                                  QSize minimumSize) {
  const double tpp = TwipsPerPixel(now);
  const Placement current = PlacementOfWindow(now.frameGeometry, now.geometry, now.workArea, tpp);
  // The least size in twips, as the store keeps a window's own size.
  const Placement least = PlacementOfWindow(QRect(), QRect(QPoint(), minimumSize), QRect(), tpp);
  const Placement p = RestorePlacement(store, settings::PlacementSection(windowName), current, least.width,
                                       least.height, now.workArea.width() * tpp, now.workArea.height() * tpp);
  WindowSpot spot = WindowSpotOf(p, now.workArea, tpp);
  spot.positioned = !WindowSystemPlacesWindows(now.platformName);
  return spot;
}

void SaveWindowPlacement(SettingsStore& store, const QString& windowName, const WindowGeometry& now) {
  const QString section = settings::PlacementSection(windowName);
  const Placement p = PlacementOfWindow(now.frameGeometry, now.geometry, now.workArea, TwipsPerPixel(now));
  if (!WindowSystemPlacesWindows(now.platformName)) {
    SavePlacement(store, section, p);
    return;
  }
  // The position the window reports here is made up; the one stored stays for an X11 session.
  store.SaveSetting(settings::kApp, section, QStringLiteral("Height"), ShortestDecimal(p.height));
  store.SaveSetting(settings::kApp, section, QStringLiteral("Width"), ShortestDecimal(p.width));
}
