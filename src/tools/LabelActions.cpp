// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/LabelActions.h"

#include <cmath>

#include "context/Numbers.h"
#include "context/RunningCommand.h"
#include "context/AppContext.h"

QString MinutesSecondsText(double seconds) {
  const double minutes = std::floor(seconds / 60);
  // The labels show milliseconds: the seconds keep them.
  const double rest = static_cast<double>(RoundHalfEven((seconds - 60 * minutes) * 1000)) / 1000;
  return ShortestDecimal(minutes) + QStringLiteral("M ") + ShortestDecimal(rest) + QStringLiteral("S");
}

void onLabelDoubleClicked(AppContext& c, MainView::Text label) {
  if (label != MainView::Text::Length && label != MainView::Text::Position) return;
  // Its box would stop a running command halfway until it is closed.
  if (RefusedWhileCommandRuns(c)) return;
  const QString caption = c.view.text(label);
  const int eq = caption.indexOf(QLatin1Char('='));
  // An empty length label, or one showing the record timer, has nothing to convert.
  if (eq < 0) return;
  c.message(MinutesSecondsText(LeadingNumber(caption.mid(eq + 1), true)), MsgIcon::Information);
}
