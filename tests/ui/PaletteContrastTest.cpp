// SPDX-License-Identifier: GPL-3.0-or-later
// The program's icons and its dialogs' texts read on a light and on a dark palette: each icon's
// drawn pixels against its button, each label's text against its background (WCAG contrast).
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include "files/WavProperties.h"
#include "support/TestSupport.h"
#include "ui/AboutDialog.h"
#include "ui/MainWindow.h"
#include "ui/PaletteIcon.h"
#include "ui/TransportBar.h"
#include "ui/WavPropertiesDialog.h"

namespace {

// The constructor derives the remaining shades, such as light and dark edges, from the button and
// window colours; the loop then fixes the six roles the tests compare. Setting a role without
// naming a colour group sets it for active, inactive and disabled alike, so a widget's state does
// not change the colours measured.
QPalette Palette(QColor window, QColor text, QColor button, QColor buttonText, QColor base) {
  QPalette p(button, window);
  for (auto [role, colour] : {std::pair{QPalette::Window, window}, {QPalette::WindowText, text}, {QPalette::Button, button},
                              {QPalette::ButtonText, buttonText}, {QPalette::Base, base}, {QPalette::Text, text}})
    p.setColor(role, colour);
  return p;
}

struct NamedPalette {
  const char* name;
  QPalette palette;
};

// Built on the first call and kept for the whole run, so both tests loop over the same two
// palettes and the returned reference stays valid.
const std::vector<NamedPalette>& Palettes() {
  static const std::vector<NamedPalette> palettes{
      {"light", Palette(QColor(0xef, 0xef, 0xef), QColor(0x10, 0x10, 0x10), QColor(0xe4, 0xe4, 0xe4), Qt::black, Qt::white)},
      {"dark", Palette(QColor(0x2d, 0x2d, 0x2d), QColor(0xe8, 0xe8, 0xe8), QColor(0x3b, 0x3b, 0x3b), QColor(0xf0, 0xf0, 0xf0),
                       QColor(0x1e, 0x1e, 0x1e))},
  };
  return palettes;
}

// Puts the application's palette back as it was, whatever the test did.
struct PaletteRestore {
  // The palette is read when the object is created, so it has to be declared before the first
  // setPalette call. Both tests declare it first, which also makes it the last local destroyed,
  // after the windows and dialogs.
  QPalette saved = QApplication::palette();
  ~PaletteRestore() { QApplication::setPalette(saved); }
};

// The mean of the pixels that are mostly drawn, each as it shows over the background.
QColor MeanDrawnColour(const QPixmap& pixmap, const QColor& background) {
  const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
  double r = 0, g = 0, b = 0;
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // Faint edge pixels are left out, since they would pull the mean towards the background and
      // hide the colour of the strokes.
      if (c.alpha() < 128) continue;
      // The pixel is blended by its alpha: a black one at alpha 0.8 over a background of 0.9
      // counts as 0 * 0.8 + 0.9 * 0.2 = 0.18.
      const double a = c.alphaF();
      r += c.redF() * a + background.redF() * (1 - a);
      g += c.greenF() * a + background.greenF() * (1 - a);
      b += c.blueF() * a + background.blueF() * (1 - a);
      ++n;
    }
  }
  // An icon with nothing drawn gives the background itself, whose contrast with itself is 1, so it
  // fails the caller's check instead of dividing by zero.
  if (n == 0) return background;
  return QColor::fromRgbF(float(r / n), float(g / n), float(b / n));
}

// The ratio of 4.5 is the WCAG AA minimum for normal text. A miss is reported with both colours
// and the test goes on, so one run lists all the texts that fail.
void ExpectTextReads(const QWidget& w, QPalette::ColorRole text, QPalette::ColorRole background, const QString& what) {
  const QPalette& p = w.palette();
  EXPECT_GE(ContrastRatio(p.color(text), p.color(background)), 4.5)
      << what.toStdString() << ": " << p.color(text).name().toStdString() << " on "
      << p.color(background).name().toStdString();
}

}  // namespace

TEST(PaletteContrast, TransportAndToolbarIconsStandOutFromTheirButtons) {
  PaletteRestore restore;
  TestWindow t;
  std::vector<QToolButton*> buttons;
  // Tool buttons without a default action, such as the one a toolbar makes for its overflow, and
  // separators carry no icon of a command and are skipped.
  for (const char* bar : {"Toolbar1", "Toolbar2"})
    for (QToolButton* b : t.toolBar(bar)->findChildren<QToolButton*>())
      if (b->defaultAction() && !b->defaultAction()->isSeparator()) buttons.push_back(b);
  for (int i = 0; i < Transport::kCommandCount; ++i)
    buttons.push_back(t.transportBar()->button(static_cast<Transport::Command>(i)));
  // Guards against a lookup that finds too few buttons, which would let the loops below pass with
  // little or nothing checked.
  ASSERT_GT(buttons.size(), 20u);

  // One window for both palettes: the icons follow a palette that changes while they are shown.
  for (const NamedPalette& p : Palettes()) {
    QApplication::setPalette(p.palette);
    QApplication::processEvents();  // the widgets take the new palette from a posted event
    // Stops the test here if the window still has the old colours, because the checks below would
    // then measure the previous palette.
    ASSERT_EQ(t.w().palette().color(QPalette::Button), p.palette.color(QPalette::Button)) << "the change has reached the window";
    for (QToolButton* b : buttons) {
      const QString name = b->toolTip().isEmpty() ? b->objectName() : b->toolTip();
      SCOPED_TRACE(std::string(p.name) + " " + name.toStdString());
      // Read again for each palette, as the button's colour changes with it.
      const QColor background = b->palette().color(QPalette::Button);
      for (const int size : {16, 32}) {
        const QColor drawn = MeanDrawnColour(b->icon().pixmap(QSize(size, size)), background);
        // Icons need only 3.0, the WCAG minimum for graphics, against 4.5 for text.
        EXPECT_GE(ContrastRatio(drawn, background), 3.0)
            << size << " px: " << drawn.name().toStdString() << " on " << background.name().toStdString();
      }
    }
  }
}

TEST(PaletteContrast, AboutBoxAndPropertiesTextsRead) {
  PaletteRestore restore;
  ScriptedDialogs dialogs;
  RecordingDesktop desktop;
  const AboutBoxTexts texts{.windowTitle = "t", .comments = "c", .productName = "Vosket", .version = "Ver 1",
                            .revision = "r", .maker = "m", .inquiryForm = "f", .messageTitle = "VOSKET"};
  // Both dialogs are built once, before the palette changes, so the loop also tests that existing
  // labels and fields follow the change.
  AboutDialog about(texts, dialogs, desktop);
  const WavPropertyRows rows{"/a.wav", "2024/03/05 7:08:09", "44 バイト", "/a.wav", "10秒", "PCM"};
  WavPropertiesDialog properties(rows, nullptr);

  for (const NamedPalette& p : Palettes()) {
    QApplication::setPalette(p.palette);
    QApplication::processEvents();
    ASSERT_EQ(properties.palette().color(QPalette::Window), p.palette.color(QPalette::Window));
    SCOPED_TRACE(p.name);
    // Each label is judged by the foreground role it really uses, so one set to another role than
    // WindowText is measured with that colour.
    for (QLabel* label : about.findChildren<QLabel*>())
      ExpectTextReads(*label, label->foregroundRole(), QPalette::Window, "About " + label->objectName());
    for (QLabel* label : properties.findChildren<QLabel*>())
      ExpectTextReads(*label, label->foregroundRole(), QPalette::Window, "caption " + label->objectName());
    // The value fields are measured as entry fields, Text on Base, not as labels on the window's
    // colour.
    for (int row = 0; row < WavPropertiesDialog::kRows; ++row)
      ExpectTextReads(*properties.field(row), QPalette::Text, QPalette::Base, "field " + QString::number(row));
  }
}
