// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/CommandsDisabled.h"

#include "context/AppContext.h"

// Both enabled states are read before anything is disabled, and the destructor puts them back; the
// menu commands are switched on again whatever they were before.
CommandsDisabled::CommandsDisabled(AppContext& c)
    : view_(c.view), running_(c), transport_(c.view.transportEnabled()), slider_(c.view.sliderEnabled()) {
  view_.setCommandsEnabled(false);
  view_.setTransportEnabled(false);
  view_.setSliderEnabled(false);
}

CommandsDisabled::~CommandsDisabled() {
  view_.setCommandsEnabled(true);
  view_.setTransportEnabled(transport_);
  view_.setSliderEnabled(slider_);
}
