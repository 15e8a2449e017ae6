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

TEST(MainWindowPlacement, RestoredOntoTheWorkAreaAndNeverBelowTheDesignSize) {
  // A small screen of 800 x 600 with a top panel of 27 pixels, at 96 and at 120 dots per inch; the
  // window as built: its design size (5490 x 2625 design units), 200 pixels high with its rows.
  const struct {
    const char* what;
    double dpi;
    const char *top, *left, *width, *height;  // nullptr: nothing stored
    QPoint frame;
    int shownWidth;
  } cases[] = {
      {"nothing stored", 96, nullptr, nullptr, nullptr, nullptr, {0, 27}, 366},
      {"on the screen", 96, "1500", "3000", "5490", "2625", {200, 127}, 366},
      {"past the bottom right corner", 96, "15000", "30000", "5490", "2625", {800 - 366, 600 - 175}, 366},
      {"wider, past the right edge", 96, "0", "30000", "7500", "2625", {800 - 500, 27}, 500},
      {"narrower than the design", 96, "0", "30000", "3000", "1000", {800 - 366, 27}, 366},
      {"negative", 96, "-600", "-x", "5490", "2625", {0, 27}, 366},
      {"120 dpi, past the bottom right corner", 120, "15000", "30000", "5490", "2625", {800 - 458, 600 - 219}, 458},
  };
  for (const auto& c : cases) {
    ViewContext t;
    const double scale = c.dpi / 96;
    const QSize design(static_cast<int>(366 * scale + 0.5), static_cast<int>(175 * scale + 0.5));
    t.view.design = design;
    t.view.geometry = {QRect(QPoint(), QSize(design.width(), 200)), QRect(QPoint(), QSize(design.width(), 200)),
                       QRect(0, 27, 800, 573), c.dpi};
    if (c.top) Store(t, c.top, c.left, c.width, c.height);
    RestoreMainWindowPlacement(t.context);
    ASSERT_EQ(t.view.placed, 1) << c.what;
    EXPECT_EQ(t.view.spot.framePosition, c.frame) << c.what;
    EXPECT_EQ(t.view.spot.width, c.shownWidth) << c.what;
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
    t.view.geometry = {frame, geometry, workArea, c.dpi};
    SaveMainWindowPlacement(t.context);
    EXPECT_EQ(t.settings.GetSetting("Vosket", kSection, "Top", ""), c.top) << c.dpi;
    EXPECT_EQ(t.settings.GetSetting("Vosket", kSection, "Left", ""), c.left) << c.dpi;
    EXPECT_EQ(t.settings.GetSetting("Vosket", kSection, "Width", ""), c.width) << c.dpi;
    EXPECT_EQ(t.settings.GetSetting("Vosket", kSection, "Height", ""), c.height) << c.dpi;

    // The next start, before the window shows: no frame yet, the design width.
    t.view.geometry = {QRect(0, 0, 366, 200), QRect(0, 0, 366, 200), workArea, c.dpi};
    RestoreMainWindowPlacement(t.context);
    EXPECT_EQ(t.view.spot.framePosition, frame.topLeft()) << c.dpi;
    EXPECT_EQ(t.view.spot.width, geometry.width()) << c.dpi;
  }
}
