// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/AfterFirstFrame.h"

#include <QPointer>

#include "app/Mpris.h"
#include "files/LostTakeRecovery.h"
#include "ui/FirstExpose.h"
#include "ui/MainWindow.h"

AfterFirstFrame::AfterFirstFrame(MainWindow& window) : window_(window) {
  WhenFirstExposed(window, [self = QPointer<AfterFirstFrame>(this)] {
    // Queued: the expose's paint, which is under way, comes first.
    if (self) QMetaObject::invokeMethod(self, &AfterFirstFrame::start, Qt::QueuedConnection);
  });
}

AfterFirstFrame::~AfterFirstFrame() = default;

void AfterFirstFrame::start() {
  // Recordings cut short last time are looked for without holding the window back.
  StartLostTakeSearch(window_.context(), &window_);
  // The desktop's media controls and media keys, on the session bus where there is one.
  mpris_ = std::make_unique<Mpris>(window_.context(), [&window = window_] {
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
  });
}
