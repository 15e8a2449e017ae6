#include "recording/Dropouts.h"

#include <QCoreApplication>

#include "context/AppContext.h"
#include "engine/WaveDevice.h"
#include "transport/Transport.h"

QString DropoutsText(AppContext& c) {
  const WaveDevice::Dropouts d = c.transport.device().recordingDropouts();
  if (d.count == 0) return {};
  return QCoreApplication::translate("Dropouts", "音切れ %1回 (%2秒)")
      .arg(d.count)
      .arg(static_cast<double>(d.ms) / 1000.0, 0, 'f', 2);
}
