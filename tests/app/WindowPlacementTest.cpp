// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's placement through its view: restored before it shows, stored at a clean close,
// in the twips that the settings have always held.
#include <gtest/gtest.h>

#include "app/WindowPlacement.h"
#include "support/ViewDouble.h"

namespace {
const QString kSection = QStringLiteral("frmMainPossition");

void Store(ViewContext& t, const char* top, const char* left, const char* width, const char* height) {
  t.settings.SaveSetting("Vosket", kSection, "Top", top);
  t.settings.SaveSetting("Vosket", kSection, "Left", left);
  t.settings.SaveSetting("Vosket", kSection, "Width", width);
  t.settings.SaveSetting("Vosket", kSection, "Height", height);
}
}  // namespace

TEST(MainWindowPlacement, RestoredOntoTheWorkAreaAndNeverBelowTheLeastSize) {
  // A small screen of 800 x 600 with a top panel of 27 pixels, at 96 and at 120 dots per inch; the
  // window as built: its default size, 366 x 275 pixels at 96 dots per inch, its least 366 x 250.
  const struct {
    const char* what;
    double dpi;
    const char *top, *left, *width, *height;  // nullptr: nothing stored
    QPoint frame;
    QSize size;
  } cases[] = {
      {"nothing stored", 96, nullptr, nullptr, nullptr, nullptr, {0, 27}, {366, 275}},
      {"on the screen", 96, "1500", "3000", "5490", "4125", {200, 127}, {366, 275}},
      {"an earlier version's fixed window", 96, "1500", "3000", "5490", "2625", {200, 127}, {366, 250}},
      {"larger", 96, "1500", "3000", "7500", "6000", {200, 127}, {500, 400}},
      {"past the bottom right corner", 96, "15000", "30000", "5490", "4125", {800 - 366, 600 - 275}, {366, 275}},
      {"wider, past the right edge", 96, "0", "30000", "7500", "4125", {800 - 500, 27}, {500, 275}},
      {"larger than the screen", 96, "300", "300", "30000", "30000", {0, 27}, {800, 573}},
      {"narrower than the least", 96, "0", "30000", "3000", "1000", {800 - 366, 27}, {366, 250}},
      {"negative", 96, "-600", "-x", "5490", "4125", {0, 27}, {366, 275}},
      {"120 dpi, past the bottom right corner", 120, "15000", "30000", "5490", "4125", {800 - 458, 600 - 344},
       {458, 344}},
  };
  for (const auto& c : cases) {
    ViewContext t;
    const double scale = c.dpi / 96;
    auto scaled = [scale](int w, int h) { return QSize(static_cast<int>(w * scale + 0.5), static_cast<int>(h * scale + 0.5)); };
    t.view.design = scaled(366, 250);
    const QSize shown = scaled(366, 275);
    t.view.geometry = {QRect(QPoint(), shown), QRect(QPoint(), shown), QRect(0, 27, 800, 573), c.dpi, "xcb"};
    if (c.top) Store(t, c.top, c.left, c.width, c.height);
    RestoreMainWindowPlacement(t.context);
    ASSERT_EQ(t.view.placed, 1) << c.what;
    EXPECT_EQ(t.view.spot.framePosition, c.frame) << c.what;
    EXPECT_EQ(t.view.spot.size, c.size) << c.what;
  }
}

TEST(MainWindowPlacement, StoredInTwipsAndRestoredWhereItWas) {
  const struct {
    double dpi;
    const char *top, *left, *width, *height;
  } cases[] = {{96, "795", "1500", "6000", "3750"}, {120, "636", "1200", "4800", "3000"}, {144, "530", "1000", "4000", "2500"}};
  for (const auto& c : cases) {
    ViewContext t;
    // Shown 100 pixels right of the work area's left edge and 53 below its top, with a frame.
    const QRect workArea(0, 27, 1920, 1053);
    const QRect geometry(104, 108, 400, 250), frame(100, 80, 408, 282);
    t.view.geometry = {frame, geometry, workArea, c.dpi, "xcb"};
    SaveMainWindowPlacement(t.context);
    EXPECT_EQ(t.settings.GetSetting("Vosket", kSection, "Top", ""), c.top) << c.dpi;
    EXPECT_EQ(t.settings.GetSetting("Vosket", kSection, "Left", ""), c.left) << c.dpi;
    EXPECT_EQ(t.settings.GetSetting("Vosket", kSection, "Width", ""), c.width) << c.dpi;
    EXPECT_EQ(t.settings.GetSetting("Vosket", kSection, "Height", ""), c.height) << c.dpi;

    // The next start, before the window shows: no frame yet, the default size.
    t.view.geometry = {QRect(0, 0, 366, 200), QRect(0, 0, 366, 200), workArea, c.dpi, "xcb"};
    RestoreMainWindowPlacement(t.context);
    EXPECT_EQ(t.view.spot.framePosition, frame.topLeft()) << c.dpi;
    EXPECT_EQ(t.view.spot.size, geometry.size()) << c.dpi;
  }
}

TEST(MainWindowPlacement, WhereTheWindowSystemPlacesWindowsOnlyTheSizeIsKept) {
  const QRect workArea(0, 27, 1920, 1053);
  for (const char* platform : {"wayland", "wayland-egl", "xcb", "offscreen"}) {
    SCOPED_TRACE(platform);
    const bool wayland = QString(platform).startsWith("wayland");
    ViewContext t;
    Store(t, "795", "1500", "6000", "3750");  // from an X11 session
    // Shown elsewhere and larger: the position Wayland reports is made up.
    t.view.geometry = {QRect(0, 27, 508, 332), QRect(4, 55, 500, 300), workArea, 96, platform};
    SaveMainWindowPlacement(t.context);
    EXPECT_EQ(t.settings.GetSetting("Vosket", kSection, "Width", ""), "7500");
    EXPECT_EQ(t.settings.GetSetting("Vosket", kSection, "Height", ""), "4500");
    EXPECT_EQ(t.settings.GetSetting("Vosket", kSection, "Top", ""), wayland ? "795" : "0");
    EXPECT_EQ(t.settings.GetSetting("Vosket", kSection, "Left", ""), wayland ? "1500" : "0");

    Store(t, "795", "1500", "6000", "3750");
    t.view.geometry = {QRect(0, 0, 366, 200), QRect(0, 0, 366, 200), workArea, 96, platform};
    RestoreMainWindowPlacement(t.context);
    ASSERT_EQ(t.view.placed, 1);
    EXPECT_EQ(t.view.spot.size, QSize(400, 250));
    EXPECT_EQ(t.view.spot.positioned, !wayland);
    if (!wayland) {
      EXPECT_EQ(t.view.spot.framePosition, QPoint(100, 80));
    }
  }
}
