#pragma once
// The main window: owns the controls and the menus, runs the start-up and the close
// request, lays out its rows, and wires menus, toolbars and media-control events to the commands
// of the feature folders. Commands reach the controls through the public members below, as the
// windows of the program address each other's controls by name.
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

#include "app/AppContext.h"
#include "app/MainView.h"
#include "app/ProgramState.h"
#include "app/Settings.h"
#include "app/Services.h"
#include "platform/Dialogs.h"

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
  // or record request it finds starts once the window is on the screen.
  void startUp();
  // The close request; true when the window may close.
  bool mayClose();
  // Options > show toolbar 1 / 2.
  void onOptionsShowToolBar1();
  void onOptionsShowToolBar2();
  // Places the rows for the toolbars shown and sizes the window to fit them.
  void layOutRows();
  // Disables or enables every menu and toolbar, while a long command runs.
  void setCommandsEnabled(bool enabled) override;

  // What the commands work with.
  AppContext& context() { return *context_; }

  // MainView.
  void setText(Text which, const QString& text) override;
  QString text(Text which) const override;
  void setPanelText(Panel which, const QString& text) override;
  QString panelText(Panel which) const override;
  void repaintPanel(Panel which) override;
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

 public:
  TransportBar* transportBar = nullptr;
  QSlider* Slider1 = nullptr;
  QToolBar* Toolbar1 = nullptr;
  QToolBar* Toolbar2 = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  QLabel* lblDiskFree = nullptr;
  QLabel* lblCanRecoadTime = nullptr;
  std::array<QLabel*, 4> Label1{};  // 0 length, 1 position, 2 "録音可能時間", 3 "DiskFree"

  QMenu* mnuFile = nullptr;
  QAction* mnuFileLoad = nullptr;
  QAction* mnuFileNew = nullptr;
  QAction* mnuFileSave = nullptr;
  QAction* mnuFileProperties = nullptr;
  QAction* mnuFileCopy = nullptr;
  QAction* mnuFileEnd = nullptr;
  QMenu* mnuEdit = nullptr;
  std::array<QAction*, 3> mnuEditMark{};  // elements 1 and 2
  QAction* mnuEditMarkDirect = nullptr;
  QAction* mnuEditPlayFromMark1 = nullptr;
  QAction* mnuEditPlayToMark1 = nullptr;
  QAction* mnuEditPlayFromMark2 = nullptr;
  QAction* mnuEditPlayToMark2 = nullptr;
  QAction* mnuEditCutFrontMark = nullptr;
  QAction* mnuEditCutAfterMark = nullptr;
  QAction* mnuEditGetMarkGap = nullptr;
  QMenu* mnuOption = nullptr;
  QAction* mnuOptionAudioPropaty = nullptr;
  QAction* mnuOptionLunchRecoadingContorol = nullptr;
  QAction* mnuOptionSettingRecoadTimer = nullptr;
  QAction* mnuOptionSettingInterval = nullptr;
  QAction* mnuOptionRecoadFlag = nullptr;
  QAction* mnuOptionShowDllVersion = nullptr;
  QAction* mnuOptionShowToolBar1 = nullptr;
  QAction* mnuOptionShowToolBar2 = nullptr;
  QAction* mnuOptionClearRegistrySetting = nullptr;
  QMenu* mnuHelp = nullptr;
  QAction* mnuHelpView = nullptr;
  QAction* mnuHelpAbout = nullptr;

  static constexpr int kDesignWidthTwips = 5490;
  static constexpr int kDesignHeightTwips = 2625;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void createMenus();
  void createControls();
  void connectCommands();
  WindowGeometry placementGeometry() const;
  void startCommandLineRunOnceExposed();
  int px(double twips) const;
  QLabel* textLabel(Text which) const;

  QWidget* client_ = nullptr;
  QLabel* panelMsg_ = nullptr;
  QLabel* panelRecTimerBox_ = nullptr;
  bool inLayout_ = false;
  bool commandLineRunPending_ = false;  // a play or record request waits for the window to be on screen
};
