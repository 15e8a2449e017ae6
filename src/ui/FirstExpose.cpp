// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FirstExpose.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {
// Watches the window for its Show and its native window for the expose that follows; a child of
// the window, gone once it has told.
class ExposeWatch final : public QObject {
 public:
  ExposeWatch(QWidget& window, std::function<void()> exposed)
      : QObject(&window), window_(window), exposed_(std::move(exposed)) {
    window_.installEventFilter(this);
    check();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if ((watched == &window_ && event->type() == QEvent::Show) ||
        (event->type() == QEvent::Expose && watched == window_.windowHandle())) {
      check();
    }
    return false;
  }

 private:
  void check() {
    QWindow* handle = window_.windowHandle();
    if (told_ || !handle) return;
    if (!handle->isExposed()) {
      handle->installEventFilter(this);  // the expose comes back to check
      return;
    }
    told_ = true;
    window_.removeEventFilter(this);
    handle->removeEventFilter(this);
    deleteLater();
    exposed_();
  }

  QWidget& window_;
  std::function<void()> exposed_;
  bool told_ = false;
};
}  // namespace

void WhenFirstExposed(QWidget& window, std::function<void()> exposed) { new ExposeWatch(window, std::move(exposed)); }
