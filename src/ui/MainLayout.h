#pragma once
// Where the rows of the main window go, in design units (ScreenUnits.h), for the rows shown. Pure,
// so it can be checked for every toolbar state without a window.

struct MainLayout {
  int labelRowTop = 0;    // the free-space and recordable-time captions and labels
  int sliderTop = 0;      // the position slider
  int controlRowTop = 0;  // transport bar, position and length labels
  int clientHeight = 0;   // toolbars, label row, slider row, control row and status bar row
  int levelMeterTop = 0;  // the level meter's row, between the control row and the status bar
  int overviewTop = 0;    // the overview strip's row, between the slider row and the control row
};

// The window's design size: its least width, and the least size a restored placement gives it.
inline constexpr int kDesignWidth = 5490;
inline constexpr int kDesignHeight = 2625;

inline constexpr int kToolbarHeight = 420;

MainLayout ComputeMainLayout(bool toolbar1Visible, bool toolbar2Visible,
                             int rowHeight = kToolbarHeight);

inline constexpr int kLevelMeterHeight = 360;
// The layout with the level meter's row above the status bar row (statusBarHeight high): the
// client grows by the meter's height.
MainLayout WithLevelMeterRow(MainLayout layout, int statusBarHeight);

inline constexpr int kOverviewHeight = 900;
// The layout with the overview strip's row below the slider row: the control row and all below
// it move down, and the client grows, by the strip's height. Before the level meter's row.
MainLayout WithOverviewRow(MainLayout layout);
