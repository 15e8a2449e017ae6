/*
 * Gives the display text for an error code; 0 gives an empty string.
 */
#include "media/MciErrors.h"

QString MciErrorText(int code) {
  if (code == 0) return {};
  return QStringLiteral("MCI エラー %1").arg(code);
}
