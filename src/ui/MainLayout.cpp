#include "ui/MainLayout.h"

MainLayout ComputeMainLayout(bool toolbar1Visible, bool toolbar2Visible, int h) {
  int t = 0;
  if (toolbar1Visible) t += h;
  if (toolbar2Visible) t += h;
  return {t, t + h, t + 2 * h, t + 4 * h};
}

MainLayout WithOverviewRow(MainLayout l) {
  l.overviewTop = l.controlRowTop;
  l.controlRowTop += kOverviewHeight;
  l.clientHeight += kOverviewHeight;
  return l;
}

MainLayout WithLevelMeterRow(MainLayout l, int statusBarHeight) {
  l.levelMeterTop = l.clientHeight - statusBarHeight;
  l.clientHeight += kLevelMeterHeight;
  return l;
}
