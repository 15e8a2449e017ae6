// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/Dropouts.h"

#include <QCoreApplication>

#include "context/AppContext.h"
#include "engine/WaveDevice.h"
#include "transport/Transport.h"

// Turns the device's record of lost audio into a short status text, giving an empty one when the
// dropout count is zero.
QString DropoutsText(AppContext& c) {
  const WaveDevice::Dropouts d = c.transport.device().recordingDropouts();
  if (d.count == 0) return {};
  const int rate = c.transport.sampleRate();
  // 5292 lost frames at 44100 Hz give 0.12 seconds; without a positive rate the time shows as
  // 0.00.
  const double seconds = rate > 0 ? static_cast<double>(d.frames) / rate : 0.0;
  return QCoreApplication::translate("Dropouts", "音切れ %1回 (%2秒)")
      .arg(QString::number(d.count), QString::number(seconds, 'f', 2));
}
