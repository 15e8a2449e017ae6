#include "context/Refresh.h"

#include <QCoreApplication>

#include "context/AppContext.h"
#include "context/Numbers.h"
#include "transport/Transport.h"

void RefreshAfterOpen(AppContext& c) {
  const qint64 length = c.transport.length();
  c.transport.setFrom(0);
  c.view.setSliderValue(0);
  c.view.setText(MainView::Text::Position, QCoreApplication::translate("Refresh", "位置=0"));
  c.view.setSliderMaximum(static_cast<int>(length / 1000 + 1));
  c.view.setSliderTickInterval(static_cast<int>((length / 1000) / 20));
  c.view.setText(MainView::Text::Length, QCoreApplication::translate("Refresh", "長さ=%1")
                                             .arg(ShortestDecimal(static_cast<double>(length / 100) / 10.0)));
}
