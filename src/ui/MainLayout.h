// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sizes of the main window's layout that its widgets do not tell by themselves: its default
// width and the least heights of the waveform strip and the level meter, in design units
// (ScreenUnits.h); and the least size of a window from its layout and its menu bar.
#include <QSize>
#include <QStringList>

class QLabel;
class QMainWindow;

// The default width of the main window, so that it opens as wide as it always has.
inline constexpr int kDesignWidth = 5490;
// The waveform strip's least height, which is its height in a window of the default size.
inline constexpr int kOverviewHeight = 825;
// The level meter's height.
inline constexpr int kLevelMeterHeight = 300;

// Gives the label room for the longest of texts in its font, so that a layout never cuts them.
void FitLabelToTexts(QLabel& label, const QStringList& texts);
// The least size that shows the window's rows whole and every menu of its menu bar (rather than
// an overflow button): the layout's least size, widened to the whole menu bar.
QSize LeastWindowSize(QMainWindow& window);
