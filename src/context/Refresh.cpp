#include "context/Refresh.h"

#include "context/AppContext.h"
#include "context/Numbers.h"
#include "transport/Transport.h"

void RefreshAfterOpen(AppContext& c) {
  const qint64 length = c.transport.length();
  c.transport.setFrom(0);
  c.view.setSliderValue(0);
  c.view.setText(MainView::Text::Position, QStringLiteral("位置=0"));
  c.view.setSliderMaximum(static_cast<int>(length / 1000 + 1));
  c.view.setSliderTickInterval(static_cast<int>((length / 1000) / 20));
  c.view.setText(MainView::Text::Length, QStringLiteral("長さ=") + ShortestDecimal(static_cast<double>(length / 100) / 10.0));
}
