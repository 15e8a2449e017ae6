// SPDX-License-Identifier: GPL-3.0-or-later
#include "context/Refresh.h"

#include <QCoreApplication>

#include "context/AppContext.h"
#include "context/Numbers.h"
#include "context/ProgramState.h"
#include "engine/WaveDevice.h"
#include "transport/Transport.h"

void RefreshAfterOpen(AppContext& c) {
  Transport& transport = c.transport;
  const qint64 tenths = WholeTenths(transport.lengthFrames(), transport.sampleRate());
  // The next play or recording starts where the display now says, at the start (also after a
  // recording, which left the position at its end). Only the stopped device's position moves: no
  // command of the transport's runs, so what its last command reported stays.
  if (transport.state() == Transport::State::Stopped) transport.device().seek(0);
  c.view.setSliderValue(0);
  c.view.setText(MainView::Text::Position, QCoreApplication::translate("Refresh", "位置=%1").arg(SecondsToTheMillisecond(0)));
  c.view.setSliderMaximum(static_cast<int>(tenths / 10 + 1));
  c.view.setSliderTickInterval(static_cast<int>((tenths / 10) / 20));
  // The length to the millisecond, as every display shows a frame.
  const qint64 ms = NearestMilliseconds(transport.lengthFrames(), transport.sampleRate());
  c.view.setText(MainView::Text::Length, QCoreApplication::translate("Refresh", "長さ=%1").arg(SecondsToTheMillisecond(ms)));
}

int MovingDisplayIntervalMs(const ProgramState& state) {
  constexpr int kWhenOff = 100;
  return state.Interval > 0 ? state.Interval : kWhenOff;
}

bool StatusTickAtDisplayInterval(const Transport& transport, const ProgramState& state) {
  return transport.statusUpdatesRunning() && transport.updateInterval() == MovingDisplayIntervalMs(state);
}
