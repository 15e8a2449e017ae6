// SPDX-License-Identifier: GPL-3.0-or-later
// The per-user settings file and the main window's placement rules.
#include <QFile>
#include <QMargins>
#include <QRect>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "context/Numbers.h"
#include "context/Settings.h"
#include "platform/SettingsStore.h"

// Checks that settings survive a trip through a per-user INI file, and that a window's place can
// be rebuilt from what was stored. Each test works on a store in its own temporary folder, so
// nothing carries over between tests, though steps within one test build on what earlier steps
// left in the file. Values go in as text and are judged only when read, which is why bad text is
// stored on purpose and the reading helpers are expected to replace it. The placement tests go
// from pixels to twips to stored text and back, with limits applied on the restoring side.
TEST(SettingsStore, NamesCompareWithoutCaseAndDeleteRemovesAll) {
  QTemporaryDir dir;
  IniSettingsStore store(dir.path());
  EXPECT_EQ(store.GetSetting("Vosket", "Vosket", "Dir", "none"), "none");
  store.SaveSetting("Vosket", "Vosket", "Dir", "/home/u/Music");
  store.SaveSetting("Vosket", "frmMainPossition", "Top", "120");
  EXPECT_EQ(store.GetSetting("VOSKET", "vosket", "DIR", ""), "/home/u/Music");
  // Writing under another spelling updates the same key.
  store.SaveSetting("vosket", "VOSKET", "dir", "/tmp");
  EXPECT_EQ(store.GetSetting("Vosket", "Vosket", "Dir", ""), "/tmp");
  // Given only the application name, the call takes both sections with it, so the two reads below
  // fall back to their defaults.
  EXPECT_TRUE(store.DeleteSetting("Vosket"));
  EXPECT_EQ(store.GetSetting("Vosket", "Vosket", "Dir", "gone"), "gone");
  EXPECT_EQ(store.GetSetting("Vosket", "frmMainPossition", "Top", "0"), "0");
  EXPECT_FALSE(store.DeleteSetting("Vosket"));  // nothing left to delete is no error to callers
}

// The file is replaced behind the store's back while the store stays open, so reads have to
// reflect what is on disk now.
TEST(SettingsStore, BadFilesGiveDefaultsAndUnknownKeysSurviveAWrite) {
  QTemporaryDir dir;
  IniSettingsStore store(dir.path());
  // The garbage entry passes its length because it begins with a zero byte, where a conversion
  // from a plain C string would stop. The entry with unknown keys has to stay last: the checks
  // after the loop work on the file it leaves.
  const struct { const char* name; QByteArray content; } files[] = {
      {"empty", ""},
      {"garbage", QByteArray("\x00\xff\xfe[[[=\n\x01garbage", 17)},
      {"unknown", "[Other]\nKey=1\n[Vosket]\nFrequency=notanumber\nColour=blue\n"},
  };
  for (const auto& f : files) {
    QFile file(store.filePath("Vosket"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(f.content);
    // Closing flushes the content to disk before the store reads it.
    file.close();
    // The accepted range starts at 1, so 0 can only mean that no usable number is there.
    EXPECT_EQ(StoredWholeNumber(store, settings::kFrequency, 1, INT32_MAX), 0) << f.name;
    EXPECT_EQ(store.GetSetting("Vosket", "Vosket", "Interval", "100"), "100") << f.name;
  }
  // This write has to keep what it does not understand: the foreign section and the unknown key
  // beside the one written.
  store.SaveSetting("Vosket", "Vosket", "Interval", "250");
  EXPECT_EQ(store.GetSetting("Vosket", "Other", "Key", ""), "1");
  EXPECT_EQ(store.GetSetting("Vosket", "Vosket", "Colour", ""), "blue");
  EXPECT_EQ(store.GetSetting("Vosket", "Vosket", "Interval", ""), "250");
}

TEST(SettingsStore, StoredWholeNumbersOutsideTheirFieldCountAsAbsent) {
  QTemporaryDir dir;
  IniSettingsStore store(dir.path());
  // Blanks around a number are tolerated, but a fraction or an exponent rejects the whole text
  // instead of being cut to its leading digits. The upper limit belongs to the range: 32767 is
  // kept and 32768 counts as absent.
  const struct { const char* text; int64_t expected; } cases[] = {
      {"22050", 22050}, {" 8000 ", 8000}, {"44100.5", 0}, {"-5", 0},
      {"99999999999", 0}, {"", 0}, {"1e3", 0}, {"32767", 32767}, {"32768", 0},
  };
  for (const auto& c : cases) {
    store.SaveSetting("Vosket", "Vosket", "Channel", c.text);
    EXPECT_EQ(StoredWholeNumber(store, settings::kChannel, 1, 32767), c.expected) << c.text;
  }
}

// Restoring reads four texts, turns them into numbers and fits them to the screen. The first
// restore has to run before anything is saved, since it stands for a first run.
TEST(Placement, RestoreRules) {
  QTemporaryDir dir;
  IniSettingsStore store(dir.path());
  const QString section = settings::PlacementSection("frmMain");
  EXPECT_EQ(section, "frmMainPossition");
  const Placement design{0, 0, 5490, 2625};
  const double screenW = 28800, screenH = 16200;  // 1920 x 1080 at 15 twips a pixel

  // A first run: top left corner, design size.
  Placement p = RestorePlacement(store, section, design, 5490, 2625, screenW, screenH);
  EXPECT_EQ(p.top, 0);
  EXPECT_EQ(p.left, 0);
  EXPECT_EQ(p.width, 5490);
  EXPECT_EQ(p.height, 2625);

  // The size is settled before the position, because the position's limit depends on it. A stored
  // top of 15000 with height 2625 would end at 17625, below the screen's 16200, so the top becomes
  // 13575. With a width of 40000 cut to 28800, the only left that fits is 0, while a top of 900
  // still fits and stays.
  const struct {
    const char *top, *left, *width, *height;
    double eTop, eLeft, eWidth, eHeight;
  } cases[] = {
      {"1234.5", "1235.5", "6000", "3000", 1234, 1236, 6000, 3000},  // halves to even; larger sizes kept
      {"-300", "x", "100", "200", 0, 0, 5490, 2625},                 // negative and garbage to 0; minimum size
      {"15000", "0", "5490", "2625", 16200 - 2625, 0, 5490, 2625},   // bottom edge meets the screen's
      {"0", "30000", "5490", "2625", 0, 28800 - 5490, 5490, 2625},   // right edge meets the screen's
      {"0", "0", "40000", "20000", 0, 0, 28800, 16200},              // larger than the screen: shrunk to it
      {"900", "900", "40000", "2625", 900, 0, 28800, 2625},          // too wide alone: the height and top kept
  };
  // All four keys are written for each case, so no value of the case before can leak in.
  for (const auto& c : cases) {
    store.SaveSetting("Vosket", section, "Top", c.top);
    store.SaveSetting("Vosket", section, "Left", c.left);
    store.SaveSetting("Vosket", section, "Width", c.width);
    store.SaveSetting("Vosket", section, "Height", c.height);
    p = RestorePlacement(store, section, design, 5490, 2625, screenW, screenH);
    EXPECT_EQ(p.top, c.eTop) << c.top;
    EXPECT_EQ(p.left, c.eLeft) << c.left;
    EXPECT_EQ(p.width, c.eWidth) << c.width;
    EXPECT_EQ(p.height, c.eHeight) << c.height;
  }

  // The fields run top, left, width, height; a swapped pair would show here because the four
  // numbers differ.
  SavePlacement(store, section, {10, 20, 5490, 2700});
  EXPECT_EQ(store.GetSetting("Vosket", section, "Top", ""), "10");
  EXPECT_EQ(store.GetSetting("Vosket", section, "Left", ""), "20");
  EXPECT_EQ(store.GetSetting("Vosket", section, "Height", ""), "2700");
  EXPECT_EQ(store.GetSetting("Vosket", section, "Width", ""), "5490");
}

TEST(Placement, SaveThenRestoreIsTheIdentity) {
  // The window is saved while shown, with the frame its window manager draws, and restored at the
  // next start before it shows, when the frame is not known yet.
  const struct {
    const char* what;
    QRect workArea;
    QMargins frame;
    double twipsPerPixel;
  } cases[] = {
      {"whole screen, no frame", {0, 0, 1920, 1080}, {0, 0, 0, 0}, 15},
      {"top panel", {0, 27, 1920, 1053}, {0, 0, 0, 0}, 15},
      {"top panel and a frame", {0, 27, 1920, 1053}, {4, 28, 4, 4}, 15},
      {"left dock, frame, 120 dpi", {64, 0, 1856, 1080}, {1, 24, 1, 1}, 12},
      {"second screen, frame, 192 dpi", {1920, 32, 3840, 2128}, {2, 30, 2, 2}, 7.5},
  };
  QTemporaryDir dir;
  IniSettingsStore store(dir.path());
  const QString section = settings::PlacementSection("frmMain");
  for (const auto& c : cases) {
    const double minWidth = 5490, minHeight = 2625;
    // At 12 twips a pixel, 5490 / 12 = 457.5 becomes 458 pixels, or 5496 twips. Rounding down to
    // 457 would store 5484, which is under the least width and would come back enlarged.
    const int designWidth = static_cast<int>(RoundHalfEven(minWidth / c.twipsPerPixel));  // as the window sizes itself
    // Even at 7.5 twips a pixel a height of 360 is 2700 twips, above the least of 2625, so no
    // limit alters either size.
    for (const QSize size : {QSize(designWidth, 360), QSize(designWidth + 50, 420)}) {
      // Adding the frame's margins here puts the outer corner exactly 300 and 150 pixels into the
      // work area, whatever the frame.
      const QRect geometry(c.workArea.topLeft() + QPoint(300 + c.frame.left(), 150 + c.frame.top()), size);
      const QRect frame = geometry.marginsAdded(c.frame);
      SavePlacement(store, section, PlacementOfWindow(frame, geometry, c.workArea, c.twipsPerPixel));

      const Placement design{0, 0, minWidth, minHeight};
      // The limits are only the work area's width and height, counted from zero, so the stored
      // position has to be relative to the work area's corner; otherwise a second screen starting
      // at x = 1920 would distort it.
      const Placement restored = RestorePlacement(store, section, design, minWidth, minHeight,
                                                  c.workArea.width() * c.twipsPerPixel,
                                                  c.workArea.height() * c.twipsPerPixel);
      const WindowSpot spot = WindowSpotOf(restored, c.workArea, c.twipsPerPixel);
      // The position is compared with the frame's corner, but the size with the area inside the
      // frame.
      EXPECT_EQ(spot.framePosition.x(), frame.left()) << c.what;
      EXPECT_EQ(spot.framePosition.y(), frame.top()) << c.what;
      EXPECT_EQ(spot.size, geometry.size()) << c.what;
    }
  }
}
