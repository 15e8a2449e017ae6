// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DialogPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

// The screen under the owner's centre; an owner off every screen keeps the one it was last on.
const QScreen* ScreenOf(const QWidget& owner, QPoint centre) {
  if (const QScreen* s = QGuiApplication::screenAt(centre)) return s;
  if (const QScreen* s = owner.screen()) return s;
  return QGuiApplication::primaryScreen();
}

// One axis: start of a length centred on [ownerStart, ownerStart + ownerLength), kept within
// [areaStart, areaStart + areaLength); a length larger than the area starts at its start.
int Place(int ownerStart, int ownerLength, int length, int areaStart, int areaLength) {
  const int centred = ownerStart + (ownerLength - length) / 2;
  return std::max(areaStart, std::min(centred, areaStart + areaLength - length));
}

// Moves dialog (its frame, as far as the window system has told it) to its place on owner.
void CentreOnOwner(QWidget& dialog, const QWidget& owner) {
  const QWidget& ownerWindow = *owner.window();
  const QRect ownerFrame = ownerWindow.frameGeometry();
  QSize frame = dialog.frameGeometry().size();
  // Before the window system has framed the dialog, its frame is taken to be like the owner's.
  if (frame == dialog.size()) frame += ownerFrame.size() - ownerWindow.size();
  const QScreen* screen = ScreenOf(owner, ownerFrame.center());
  if (!screen) return;  // no screen at all: where the toolkit put it
  const QRect area = screen->availableGeometry();
  dialog.move(Place(ownerFrame.x(), ownerFrame.width(), frame.width(), area.x(), area.width()),
              Place(ownerFrame.y(), ownerFrame.height(), frame.height(), area.y(), area.height()));
}

// Places the dialog it watches on its parent when the dialog is shown.
class PlaceOnShow final : public QObject {
 public:
  explicit PlaceOnShow(QWidget& dialog) : QObject(&dialog), dialog_(dialog) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &dialog_ && event->type() == QEvent::Show && dialog_.parentWidget())
      CentreOnOwner(dialog_, *dialog_.parentWidget());
    return false;
  }

 private:
  QWidget& dialog_;
};

}  // namespace

void CentreOnOwnerWhenShown(QWidget& dialog) { dialog.installEventFilter(new PlaceOnShow(dialog)); }
