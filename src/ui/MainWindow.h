// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: owns the controls and the menus, lays out its rows (resizable, the waveform strip
// taking the room over their least size), and wires menus, toolbars,
// the transport's events, its start-up and its close request to the commands of the feature
// folders. Commands reach what it shows through MainView only; its widgets are private (their
// object names are the lookups of the toolbars and the tests).
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

#include "app/CommandLineStart.h"
#include "context/AppContext.h"
#include "context/MainView.h"
#include "context/ProgramState.h"
#include "context/Settings.h"
#include "context/Services.h"
#include "platform/Dialogs.h"
#include "recording/ScheduledStart.h"
#include "recording/StayAwake.h"

class LabelSlot;
class LevelMeter;
class OverviewStrip;
class QAction;
class QLabel;
class QMenu;
class QSlider;
class QStatusBar;
class QToolBar;
class Transport;
class TransportBar;

class QtProgramDialogs;

class MainWindow : public QMainWindow, public MainView {
  Q_OBJECT
 public:
  MainWindow(Services& services, ProgramState& state, QStringList arguments, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The start-up: the placement, then the program's start-up (StartUp.h). The command-line play
  // or record request it finds starts once the window is on the screen (CommandLineStart.h).
  void startUp();
  // The close request; true when the window may close.
  bool mayClose();
  // Disables or enables every menu and toolbar, while a long command runs.
  void setCommandsEnabled(bool enabled) override;

  // What the commands work with.
  AppContext& context() { return *context_; }
  // The start timer's wait for a prepared recording.
  ScheduledStart& scheduledStart() { return scheduledStart_; }
  StayAwake& stayAwake() { return stayAwake_; }

  // MainView.
  void setText(Text which, const QString& text) override;
  QString text(Text which) const override;
  void setPanelText(Panel which, const QString& text) override;
  void setLevelMeterInput(const QString& caption, const QString& description) override;
  QString panelText(Panel which) const override;
  void repaintPanel(Panel which) override;
  void setEditStep(EditStep which, const QString& caption, bool enabled) override;
  void setMarkCaption(int mark, const QString& caption) override;
  QString markCaption(int mark) const override;
  void setOptionChecked(Option which, bool checked) override;
  bool optionChecked(Option which) const override;
  int sliderValue() const override;
  void setSliderValue(int seconds) override;
  int sliderMaximum() const override;
  void setSliderMaximum(int seconds) override;
  void setSliderTickInterval(int seconds) override;
  bool sliderEnabled() const override;
  void setSliderEnabled(bool enabled) override;
  bool transportEnabled() const override;
  void setTransportEnabled(bool enabled) override;
  void setRowShown(Row which, bool shown) override;
  bool rowShown(Row which) const override;
  WindowGeometry windowGeometry() const override;
  QSize designSize() const override;  // its least size for the rows shown
  void placeWindow(const WindowSpot& spot) override;
  void setTitle(const QString& title) override;
  QString title() const override;
  void processEvents() override;
  bool requestClose() override;

  Services& services;
  ProgramState& state;

 private:
  Transport* const transport_;
  std::unique_ptr<QtProgramDialogs> programDialogs_;
  std::unique_ptr<AppContext> context_;
  CommandLineStart commandLineStart_{*context_};
  ScheduledStart scheduledStart_{*context_};
  // The desktop stays awake while a recording runs or waits for its start time.
  StayAwake stayAwake_{*transport_, services.sleepInhibitor};

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void createMenus();
  void createControls();
  void connectCommands();
  // The accessible names and descriptions of the window's controls.
  void nameControls();
  // The overview strip shades what each cut command would remove while the pointer is on it.
  void connectCutPreviews();
  // Puts the rows into the central widget's layouts, top to bottom.
  void layOutRows();
  // Widens the labels to their longest texts in the font in use, and sets the window's least size
  // for the rows shown.
  void fitRowsToTheirTexts();
  // Design units (MainLayout.h) in pixels of the window's screen.
  int px(double units) const;
  QLabel* textLabel(Text which) const;
  QAction* rowItem(Row which) const;
  QWidget* rowWidget(Row which) const;

  QWidget* client_ = nullptr;
  TransportBar* transportBar_ = nullptr;
  QSlider* positionSlider_ = nullptr;
  QToolBar* fileToolBar_ = nullptr;
  QToolBar* markToolBar_ = nullptr;
  LevelMeter* levelMeter_ = nullptr;
  OverviewStrip* overview_ = nullptr;
  QStatusBar* statusBar_ = nullptr;
  QLabel* diskFreeLabel_ = nullptr;
  QLabel* recordableTimeLabel_ = nullptr;
  QLabel* lengthLabel_ = nullptr;
  QLabel* positionLabel_ = nullptr;
  std::vector<LabelSlot*> labelSlots_;  // the four labels above, in their slots
  QLabel* recordableTimeCaption_ = nullptr;  // "録音可能時間"
  QLabel* diskFreeCaption_ = nullptr;        // "DiskFree"

  QMenu* fileMenu_ = nullptr;
  QAction* openAction_ = nullptr;
  QAction* newAction_ = nullptr;
  QAction* saveAction_ = nullptr;
  QAction* propertiesAction_ = nullptr;
  QAction* duplicateAction_ = nullptr;
  QAction* exitAction_ = nullptr;
  QMenu* editMenu_ = nullptr;
  QAction* undoAction_ = nullptr;
  QAction* redoAction_ = nullptr;
  std::array<QAction*, 3> markActions_{};  // elements 1 and 2
  QAction* markInputAction_ = nullptr;
  QAction* playFromMark1Action_ = nullptr;
  QAction* playToMark1Action_ = nullptr;
  QAction* playFromMark2Action_ = nullptr;
  QAction* playToMark2Action_ = nullptr;
  QAction* cutBeforeMark1Action_ = nullptr;
  QAction* cutAfterMark2Action_ = nullptr;
  QAction* keepBetweenMarksAction_ = nullptr;
  QMenu* controlMenu_ = nullptr;
  QMenu* optionsMenu_ = nullptr;
  QAction* audioFormatAction_ = nullptr;
  QAction* devicesAction_ = nullptr;
  QAction* recordingControlAction_ = nullptr;
  QAction* recordTimerAction_ = nullptr;
  QAction* recordStartAction_ = nullptr;
  QAction* displayIntervalAction_ = nullptr;
  QAction* recordIntoExistingAction_ = nullptr;
  QAction* soundSystemVersionAction_ = nullptr;
  QAction* showFileToolBarAction_ = nullptr;
  QAction* showMarkToolBarAction_ = nullptr;
  QAction* showLevelMeterAction_ = nullptr;
  QAction* showOverviewAction_ = nullptr;
  QAction* clearSettingsAction_ = nullptr;
  QMenu* helpMenu_ = nullptr;
  QAction* helpAction_ = nullptr;
  QAction* aboutAction_ = nullptr;
  QLabel* panelMsg_ = nullptr;
  QLabel* panelRecTimerBox_ = nullptr;
  bool sliderHeld_ = false;
  bool refitPending_ = false;  // a font or style change waits for all the widgets to have it  // a mouse button is down on the slider
};
