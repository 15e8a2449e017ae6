// SPDX-License-Identifier: GPL-3.0-or-later
// The program's dialogs open centred on the main window, and wholly on its screen wherever the
// window is, near an edge or past it.
#include <QScreen>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "support/TestSupport.h"
#include "files/WavProperties.h"
#include "ui/AboutDialog.h"
#include "ui/AudioFormatDialog.h"
#include "ui/DisplayIntervalDialog.h"
#include "ui/MarkInputDialog.h"
#include "ui/RecordTimerDialog.h"
#include "ui/WavPropertiesDialog.h"

namespace {

// Moves the main window to five places, opens each of six dialogs there and compares the dialog's
// frame with the usable area of the screen. The dialog is built anew after every move, so it is
// placed by where the window is now. Being wholly on the screen is required in all the places,
// being centred only in the middle one.
template <class D>
std::unique_ptr<QDialog> Make(MainWindow& f) {
  return std::make_unique<D>(f);
}

TEST(DialogPlacement, CentredOnTheMainWindowAndNeverOffTheScreen) {
  TestWindow t;
  MainWindow& owner = t.w();
  owner.show();
  const QRect area = owner.screen()->availableGeometry();
  // The frame's size, title bar and borders included, because move() places the corner of the
  // frame.
  const QSize size = owner.frameGeometry().size();
  // Each corner is the window's top left. With a right edge at 1919 and a window 400 wide, the
  // second place has x = 1919 - 100 = 1819, which leaves about a quarter of the width on the
  // screen. A false centred means that centring is not checked, as staying on the screen comes
  // first.
  const struct {
    const char* what;
    QPoint corner;
    bool centred;
  } places[] = {
      {"mid-screen", area.center() - QPoint(size.width() / 2, size.height() / 2), true},
      {"mostly past the bottom right", {area.right() - size.width() / 4, area.bottom() - size.height() / 4}, false},
      {"half past the top left", {area.left() - size.width() / 2, area.top() - size.height() / 2}, false},
      {"wholly past the right edge", {area.right() + 200, area.top() + 10}, false},
      {"wholly off, below left", {area.left() - size.width() - 300, area.bottom() + 300}, false},
  };
  // The constructors take different arguments; the functions hide that, so the loop can make any
  // of the dialogs from the window alone.
  const struct {
    const char* name;
    std::function<std::unique_ptr<QDialog>(MainWindow&)> make;
  } dialogs[] = {
      {"properties", [](MainWindow& f) { return std::make_unique<WavPropertiesDialog>(WavPropertyRows{}, &f); }},
      {"about", [](MainWindow& f) { return std::make_unique<AboutDialog>(AboutBoxTexts{}, f.services.dialogs, f.services.desktop, &f); }},
      {"audio format",
       [](MainWindow& f) {
         return std::make_unique<AudioFormatDialog>(
             RecordingFormat{}, [](int, int, int) { return QString(); }, f.services.dialogs, "VOSKET", &f);
       }},
      {"display interval", [](MainWindow& f) { return std::make_unique<DisplayIntervalDialog>(100, f.services.desktop, &f); }},
      {"record timer", [](MainWindow& f) { return std::make_unique<RecordTimerDialog>(RecordTimerValues{}, QDateTime::currentDateTime(), f.services.dialogs, "VOSKET", &f); }},
      {"mark input", [](MainWindow& f) { return std::make_unique<MarkInputDialog>(MarkInputValues{}, &f); }},
  };
  for (const auto& d : dialogs) {
    for (const auto& p : places) {
      SCOPED_TRACE(std::string(d.name) + ", window " + p.what);
      owner.move(p.corner);
      // The main window is the dialog's parent too, but the pointer deletes the dialog at the end
      // of each pass, which also takes it off the parent's list, so it is deleted once.
      const std::unique_ptr<QDialog> dialog = d.make(owner);
      dialog->show();
      const QRect frame = dialog->frameGeometry();
      EXPECT_TRUE(area.contains(frame));
      if (p.centred) {
        // manhattanLength adds the distances across and down, so centres 2 and 2 pixels apart pass
        // and 3 and 2 do not. The slack takes up the rounding of halved sizes.
        EXPECT_LE((frame.center() - owner.frameGeometry().center()).manhattanLength(), 4);
      }
      dialog->hide();
    }
  }
}

}  // namespace
