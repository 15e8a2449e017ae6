// The program's dialogs open centred on the main window, and wholly on its screen wherever the
// window is, near an edge or past it.
#include <QScreen>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "edit/MarkInput.h"
#include "record/INTERVAL.h"
#include "record/REC_TIMER.h"
#include "record/WAVTYPE.h"
#include "support/TestSupport.h"
#include "tools/ABOUT.h"
#include "files/WavProperties.h"
#include "ui/WavPropertiesDialog.h"

namespace {

// Moves the main window to a row of places, on the screen and past its edges, opens every dialog
// of a table at each, and checks the dialog's frame against the screen's available area. Make
// gives the dialogs built from a frmMain& one function type, so that one table can drive them; the
// properties dialog takes its rows and a parent pointer and so has a lambda of its own. Each
// dialog is built after the move and measured after it shows, so its position has to come from
// where the window is now.
template <class D>
std::unique_ptr<QDialog> Make(frmMain& f) {
  return std::make_unique<D>(f);
}

TEST(DialogPlacement, CentredOnTheMainWindowAndNeverOffTheScreen) {
  TestWindow t;
  frmMain& owner = t.w();
  owner.show();
  const QRect area = owner.screen()->availableGeometry();
  const QSize size = owner.frameGeometry().size();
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
  const struct {
    const char* name;
    std::function<std::unique_ptr<QDialog>(frmMain&)> make;
  } dialogs[] = {
      {"properties", [](frmMain& f) { return std::make_unique<WavPropertiesDialog>(WavPropertyRows{}, &f); }},
      {"about", Make<ABOUT>},
      {"audio format", Make<WAVTYPE>},
      {"display interval", Make<INTERVAL>},
      {"record timer", Make<REC_TIMER>},
      {"mark input", Make<MarkInput>},
  };
  for (const auto& d : dialogs) {
    for (const auto& p : places) {
      SCOPED_TRACE(std::string(d.name) + ", window " + p.what);
      owner.move(p.corner);
      const std::unique_ptr<QDialog> dialog = d.make(owner);
      dialog->show();
      const QRect frame = dialog->frameGeometry();
      EXPECT_TRUE(area.contains(frame));
      if (p.centred) {
        // Manhattan length adds the horizontal and vertical distances, so a dialog 2 pixels off
        // both ways still passes and one off by 3 and 2 does not.
        EXPECT_LE((frame.center() - owner.frameGeometry().center()).manhattanLength(), 4);
      }
      dialog->hide();
    }
  }
}

}  // namespace
