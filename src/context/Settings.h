// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings keys the program uses, the main window's placement, and the clear-settings command.
#include <QRect>
#include <QString>

class SettingsStore;

namespace settings {
inline const QString kApp = QStringLiteral("Vosket");
inline const QString kSection = QStringLiteral("Vosket");
inline const QString kFrequency = QStringLiteral("Frequency");
inline const QString kBitsPerSample = QStringLiteral("BitsPerSecond");
inline const QString kChannel = QStringLiteral("Channel");
// The sample coding of new recordings: 1 integer PCM, 3 IEEE float; absent (an older file) is PCM.
inline const QString kFormatTag = QStringLiteral("FormatTag");
inline const QString kInterval = QStringLiteral("Interval");
inline const QString kRecTimer = QStringLiteral("RecTimer");
// When the next recording starts by itself: a local date and time in ISO 8601; empty for none.
inline const QString kRecStart = QStringLiteral("RecStart");
inline const QString kDir = QStringLiteral("Dir");
// The chosen input and output devices: the backend's device name and the host API it came from.
inline const QString kInputDevice = QStringLiteral("InputDevice");
inline const QString kInputHostApi = QStringLiteral("InputHostApi");
inline const QString kOutputDevice = QStringLiteral("OutputDevice");
inline const QString kOutputHostApi = QStringLiteral("OutputHostApi");
// ファイル > 最近使ったファイル: up to eight paths, newest first (files/RecentFiles).
inline const QString kRecentFiles = QStringLiteral("RecentFiles");
inline const QString kShowLevelMeter = QStringLiteral("ShowLevelMeter");  // "0" hides it
// Lost takes saved elsewhere that could not be removed from their folder: not offered again.
inline const QString kSavedLostTakes = QStringLiteral("SavedLostTakes");
inline const QString kShowOverview = QStringLiteral("ShowOverview");  // "0" hides the waveform strip
inline const QString kSnapMarks = QStringLiteral("SnapMarksToZero");  // "1": marks go to a zero crossing
// How a new recording begins (Options > 録音の開始): "1" keeps the seconds heard before Record
// (1 to 30), "1" waits for the input to reach the level (dBFS, -60 to -1), "1" pauses it after
// the seconds of silence (1 to 60).
inline const QString kPreRecord = QStringLiteral("PreRecord");
inline const QString kPreRecordSeconds = QStringLiteral("PreRecordSeconds");
inline const QString kTriggerRecord = QStringLiteral("TriggerRecord");
inline const QString kTriggerLevel = QStringLiteral("TriggerLevel");
inline const QString kTriggerPause = QStringLiteral("TriggerPause");
inline const QString kTriggerPauseSeconds = QStringLiteral("TriggerPauseSeconds");
// The placement section is the window's name followed by "Possition".
inline QString PlacementSection(const QString& windowName) {
  return windowName + QStringLiteral("Possition");
}
}  // namespace settings

// A stored whole number in [min, max]; anything else (absent, garbage, out of range) gives 0, so
// that the caller's default applies.
int64_t StoredWholeNumber(SettingsStore& store, const QString& key, int64_t min, int64_t max);

// A window placement in twips.
struct Placement {
  double top = 0, left = 0, width = 0, height = 0;
};

// Restores a placement from the store with the rules of the main window: positions rounded
// (halves to even) and not negative, sizes no larger than the screen and not below the minimums,
// then moved up or left so that the window ends on the screen where it fits. current: the window's current (design) placement.
Placement RestorePlacement(SettingsStore& store, const QString& section, const Placement& current,
                           double minWidth, double minHeight, double screenWidth, double screenHeight);
void SavePlacement(SettingsStore& store, const QString& section, const Placement& placement);

// What the store keeps of a top-level window shown at frameGeometry (its frame included) and
// geometry (without it) on a screen with the given work area; pixels in, twips out.
Placement PlacementOfWindow(const QRect& frameGeometry, const QRect& geometry, const QRect& workArea,
                            double twipsPerPixel);

// Where a restored placement puts a window that is not shown yet: the top left corner of its
// frame on the screen and its own size, in pixels. Not positioned: the window system places it,
// and only the size applies.
struct WindowSpot {
  QPoint framePosition;
  QSize size;
  bool positioned = true;
};
WindowSpot WindowSpotOf(const Placement& placement, const QRect& workArea, double twipsPerPixel);

// A top-level window's placement, from its frame geometry and geometry (pixels), the available
// geometry of its screen, the screen's logical dots per inch and the name of Qt's platform plug-in
// that shows it (QGuiApplication::platformName: "xcb", "wayland", "offscreen", ...).
struct WindowGeometry {
  QRect frameGeometry;
  QRect geometry;
  QRect workArea;
  double dotsPerInch = 96;
  QString platformName;
};

// Wayland places a client's windows itself and tells it no position: there only the size is
// stored and restored, and a position stored in another session is left for it.
bool WindowSystemPlacesWindows(const QString& platformName);

// The stored placement of the window named windowName, for the window not shown yet at `now`:
// where its frame goes and its size (the stored one, its current one where none is stored), no
// smaller than minimumSize (pixels). Where the window system places windows, the size alone.
WindowSpot RestoreWindowPlacement(SettingsStore& store, const QString& windowName, const WindowGeometry& now,
                                  QSize minimumSize);
// Stores the placement; where the window system places windows, the size alone.
void SaveWindowPlacement(SettingsStore& store, const QString& windowName, const WindowGeometry& now);
