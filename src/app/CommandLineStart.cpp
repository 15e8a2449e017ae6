// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLineStart.h"

#include "context/AppContext.h"
#include "app/CommandLine.h"

void CommandLineStart::startUpDone() {
  startedUp_ = true;
  startWhenReady();
}

void CommandLineStart::windowDrawn() {
  drawn_ = true;
  startWhenReady();
}

void CommandLineStart::startWhenReady() {
  if (!startedUp_ || !drawn_ || started_ || c_.arguments.isEmpty()) return;
  started_ = true;
  // Queued, so that the drawing under way ends first.
  QMetaObject::invokeMethod(this, [this] { startCommandLineRun(c_); }, Qt::QueuedConnection);
}
