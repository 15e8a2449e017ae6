#pragma once
// Double-clicks on the length and position labels.
#include <QString>
#include <cstdint>

class frmMain;

// A number of seconds as minutes and seconds: 125.5 -> "2M 5.5S"; seconds to one decimal.
QString MinutesSecondsText(double seconds);
// Length label (0) and position label (1): shows the value after "=" in minutes and seconds.
// Other labels, and captions without "=", do nothing.
void Label1_DblClick(frmMain& f, int16_t index);
