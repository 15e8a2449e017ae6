#pragma once
// Where the rows of the main window go, in twips, for the toolbars shown. Pure, so it can be
// checked for every toolbar state without a window.

struct MainLayout {
  int labelRowTop = 0;    // Label1(3), lblDiskFree, Label1(2), lblCanRecoadTime
  int sliderTop = 0;      // Slider1
  int controlRowTop = 0;  // transport bar, Label1(1) and Label1(0)
  int clientHeight = 0;   // toolbars, label row, slider row, control row and status bar row
};

inline constexpr int kToolbarHeightTwips = 420;

MainLayout ComputeMainLayout(bool toolbar1Visible, bool toolbar2Visible,
                             int rowHeight = kToolbarHeightTwips);
