// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A main window's view without a window, for the commands that reach the window only through
// MainView: it keeps what they set, and answers with it.
#include <QCoreApplication>
#include <QMap>
#include <QSize>
#include <QStringList>

#include "context/AppContext.h"
#include "context/MainView.h"
#include "context/ProgramState.h"
#include "context/Settings.h"
#include "support/TestSupport.h"
#include "transport/Transport.h"
#include "ui/QtProgramDialogs.h"

// Stores what commands set in maps and plain fields and returns it through the matching getters,
// so that a test can run a command and then read its effect on the view. The public fields are
// there for the test to preset or inspect. Repaints, edit steps, the tick interval and the
// enabling of commands leave no trace. ViewContext joins it to a Transport and an AppContext on
// the test services, with no MainWindow involved.
class ViewDouble final : public MainView {
 public:
  // What the window reports of itself and the last placement asked of it.
  WindowGeometry geometry{QRect(0, 0, 366, 200), QRect(0, 0, 366, 200), QRect(0, 0, 1920, 1080), 96, QStringLiteral("xcb")};
  QSize design{366, 175};
  // Counts the calls, which tells "never placed" from a placement equal to the default spot.
  int placed = 0;
  WindowSpot spot;
  // These four rows start out shown. A row missing from the map reads as hidden.
  QMap<Row, bool> rows{{Row::FileToolBar, true}, {Row::MarkToolBar, true}, {Row::LevelMeter, true},
                       {Row::Overview, true}};

  void setText(Text which, const QString& text) override { texts_[which] = text; }
  // A text that was never set reads as a null string, and reading adds no entry. Panels and marks
  // work the same way.
  QString text(Text which) const override { return texts_.value(which); }
  void setPanelText(Panel which, const QString& text) override { panels_[which] = text; }
  QString panelText(Panel which) const override { return panels_.value(which); }
  void repaintPanel(Panel) override {}
  void setLevelMeterInput(const QString& caption, const QString& description) override {
    meterCaption = caption;
    meterDescription = description;
  }
  QString meterCaption;
  QString meterDescription;
  void setMarkCaption(int mark, const QString& caption) override { marks_[mark] = caption; }
  void setEditStep(EditStep, const QString&, bool) override {}
  QString markCaption(int mark) const override { return marks_.value(mark); }
  void setOptionChecked(Option which, bool checked) override { options_[which] = checked; }
  bool optionChecked(Option which) const override { return options_.value(which); }
  int sliderValue() const override { return sliderValue_; }
  // Not held to the maximum as a QSlider would do it: with the maximum still 0, a value of 30
  // stays 30.
  void setSliderValue(int seconds) override { sliderValue_ = seconds; }
  int sliderMaximum() const override { return sliderMaximum_; }
  void setSliderMaximum(int seconds) override { sliderMaximum_ = seconds; }
  void setSliderTickInterval(int) override {}
  bool sliderEnabled() const override { return sliderEnabled_; }
  void setSliderEnabled(bool enabled) override { sliderEnabled_ = enabled; }
  bool transportEnabled() const override { return transportEnabled_; }
  void setTransportEnabled(bool enabled) override { transportEnabled_ = enabled; }
  void setCommandsEnabled(bool) override {}
  void setRowShown(Row which, bool shown) override { rows[which] = shown; }
  bool rowShown(Row which) const override { return rows.value(which); }
  WindowGeometry windowGeometry() const override { return geometry; }
  QSize designSize() const override { return design; }
  // Leaves geometry alone, so windowGeometry() does not follow a placement. A test that needs the
  // window to have moved must set geometry itself.
  void placeWindow(const WindowSpot& to) override {
    ++placed;
    spot = to;
  }
  void setTitle(const QString& title) override { title_ = title; }
  QString title() const override { return title_; }
  // Runs real events, so timers and posted events can fire in the middle of a command.
  void processEvents() override { QCoreApplication::processEvents(); }
  bool requestClose() override { return false; }

 private:
  QMap<Text, QString> texts_;
  QMap<Panel, QString> panels_;
  QMap<int, QString> marks_;
  QMap<Option, bool> options_;
  int sliderValue_ = 0, sliderMaximum_ = 0;
  bool sliderEnabled_ = true, transportEnabled_ = true;
  QString title_;
};

// The commands' context on test services with a ViewDouble for the window.
struct ViewContext : TestServices {
  // context is declared last, so the state, transport, view and dialogs it is given are built
  // before it and destroyed after it. The transport in turn uses the audio of the base.
  explicit ViewContext(QStringList args = {})
      : context(services, state, transport, view, programDialogs, std::move(args)) {}
  ProgramState state;
  Transport transport{*audio};
  ViewDouble view;
  QtProgramDialogs programDialogs{services};
  AppContext context;
};
