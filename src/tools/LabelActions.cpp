#include "tools/LabelActions.h"

#include <QLabel>
#include <cmath>

#include "app/Numbers.h"
#include "app/RunningCommand.h"
#include "app/frmMain.h"

QString MinutesSecondsText(double seconds) {
  const double minutes = std::floor(seconds / 60);
  const double rest = static_cast<double>(RoundHalfEven((seconds - 60 * minutes) * 10)) / 10;
  return ShortestDecimal(minutes) + QStringLiteral("M ") + ShortestDecimal(rest) + QStringLiteral("S");
}

void Label1_DblClick(frmMain& f, int16_t index) {
  if (index != 0 && index != 1) return;
  // Its box would stop a running command halfway until it is closed.
  if (RefusedWhileCommandRuns(f.context())) return;
  const QString caption = f.Label1[index]->text();
  const int eq = caption.indexOf(QLatin1Char('='));
  // An empty length label, or one showing the record timer, has nothing to convert.
  if (eq < 0) return;
  f.Msg(MinutesSecondsText(LeadingNumber(caption.mid(eq + 1), true)), MsgIcon::Information);
}
