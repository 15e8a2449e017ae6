#pragma once
// Where the rows of the main window go, in twips, for the toolbars shown. Pure, so it can be
// checked for every toolbar state without a window.

struct MainLayout {
  int labelRowTop = 0;    // the free-space and recordable-time captions and labels
  int sliderTop = 0;      // the position slider
  int controlRowTop = 0;  // transport bar, position and length labels
  int clientHeight = 0;   // toolbars, label row, slider row, control row and status bar row
};

inline constexpr int kToolbarHeightTwips = 420;

MainLayout ComputeMainLayout(bool toolbar1Visible, bool toolbar2Visible,
                             int rowHeight = kToolbarHeightTwips);
