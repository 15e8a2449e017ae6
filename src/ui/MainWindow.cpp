#include "ui/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QSlider>
#include <QStatusBar>
#include <QToolBar>
#include <QWindow>

#include "app/CommandLine.h"
#include "ui/ElidedLabel.h"
#include "ui/MainLayout.h"
#include "ui/QtProgramDialogs.h"
#include "ui/ScreenUnits.h"
#include "app/Numbers.h"
#include "app/RunningCommand.h"
#include "app/Settings.h"
#include "app/Shutdown.h"
#include "app/StartUp.h"
#include "app/SystemHelpers.h"
#include "editing/Cutting.h"
#include "editing/MarkPlayback.h"
#include "editing/Marks.h"
#include "files/Duplicate.h"
#include "files/OpenFile.h"
#include "files/WavProperties.h"
#include "transport/Transport.h"
#include "ui/DropTargets.h"
#include "ui/Toolbars.h"
#include "ui/TransportBar.h"
#include "transport/TransportEvents.h"
#include "platform/AppInfo.h"
#include "platform/FileSystem.h"
#include "platform/ModalDialogs.h"
#include "platform/SettingsStore.h"
#include "recording/NewRecording.h"
#include "recording/RecordingOptions.h"
#include "recording/SaveRecording.h"
#include "tools/About.h"
#include "tools/Help.h"
#include "tools/LabelActions.h"
#include "tools/SoundSystem.h"
#include "files/WavProperties.h"

namespace {
// Design placement of a control, in twips.
struct DesignRect {
  int left, top, width, height;
};
constexpr DesignRect kLabel3{0, 960, 975, 255};
constexpr DesignRect kDiskFree{960, 960, 1455, 255};
constexpr DesignRect kLabel2{2640, 960, 1095, 255};
constexpr DesignRect kCanRecord{3840, 960, 1575, 255};
constexpr DesignRect kSlider{0, 1320, 5415, 255};
constexpr DesignRect kControl{120, 1800, 2370, 375};
constexpr DesignRect kLabel1{4080, 1800, 1215, 255};
constexpr DesignRect kLabel0{2640, 1680, 1335, 495};
constexpr int kStatusBarHeight = 375;
constexpr int kRightMarginTwips = 75;
// A recordable time of almost a thousand days: a large disk at the slowest format of the format
// dialog.
const QString kLongestRealisticTime = QStringLiteral("999日23時間59分59秒");
}  // namespace

MainWindow::MainWindow(Services& s, ProgramState& st, QStringList args, QWidget* parent)
    : QMainWindow(parent),
      services(s),
      state(st),
      transport_(new Transport(s.audio, this)),
      programDialogs_(std::make_unique<QtProgramDialogs>(s)),
      context_(std::make_unique<AppContext>(s, st, *transport_, *this, *programDialogs_, std::move(args))) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(QStringLiteral("VOSKET"));
  setWindowIcon(QIcon(QStringLiteral(":/ui/icons/Vosket.svg")));
  // A fixed single border without a maximize button.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setAcceptDrops(true);
  services.modalDialogs.setParentWindow(this);
  createMenus();
  createControls();
  connectCommands();
  buildToolbars(*this, Toolbar1, Toolbar2);
  InstallDropTargets(*this);
  ConnectTransportEvents(*context_, *this);
  setFixedWidth(std::max(px(kDesignWidthTwips), lblCanRecoadTime->geometry().right() + 1 + px(kRightMarginTwips)));
  layOutRows();
}

MainWindow::~MainWindow() {
  // The slider gets its last events when the window's base class destroys its widgets, after
  // MainWindow itself has gone: the transport events must not see them, nor its notifications run.
  Slider1->removeEventFilter(this);
  DisconnectTransportEvents(*context_, *this);
  services.modalDialogs.setParentWindow(nullptr);
}

int MainWindow::px(double twips) const { return static_cast<int>(RoundHalfEven(twips / TwipsPerPixel(this))); }

void MainWindow::createMenus() {
  auto item = [this](QMenu* menu, const char* name, const QString& caption) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    return a;
  };
  QMenuBar* bar = menuBar();
  mnuFile = bar->addMenu(QStringLiteral("ファイル(&F)"));
  mnuFile->setObjectName(QStringLiteral("mnuFile"));
  mnuFileLoad = item(mnuFile, "mnuFileLoad", QStringLiteral("読み込み(&L)..."));
  mnuFileNew = item(mnuFile, "mnuFileNew", QStringLiteral("新規(&N)"));
  mnuFileSave = item(mnuFile, "mnuFileSave", QStringLiteral("保管(&S)"));
  mnuFileSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  mnuFile->addSeparator()->setObjectName(QStringLiteral("mnuFileBar1"));
  mnuFileProperties = item(mnuFile, "mnuFileProperties", QStringLiteral("プロパティ(&I)..."));
  mnuFile->addSeparator()->setObjectName(QStringLiteral("mnuFileBar2"));
  mnuFileCopy = item(mnuFile, "mnuFileCopy", QStringLiteral("ファイルの複製(&C)..."));
  mnuFileEnd = item(mnuFile, "mnuFileEnd", QStringLiteral("終了(&E)"));

  mnuEdit = bar->addMenu(QStringLiteral("編集(&E)"));
  mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
  mnuEditMark[1] = item(mnuEdit, "mnuEditMark1", QStringLiteral("マーク&1"));
  mnuEditMark[2] = item(mnuEdit, "mnuEditMark2", QStringLiteral("マーク&2"));
  mnuEditMarkDirect = item(mnuEdit, "mnuEditMarkDirect", QStringLiteral("マーク直接入力(&D)"));
  mnuEditMarkDirect->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
  mnuEdit->addSeparator()->setObjectName(QStringLiteral("mnuEditbar"));
  mnuEditPlayFromMark1 = item(mnuEdit, "mnuEditPlayFromMark1", QStringLiteral("マーク1から再生"));
  mnuEditPlayToMark1 = item(mnuEdit, "mnuEditPlayToMark1", QStringLiteral("マーク1直前からマーク1まで再生"));
  mnuEditPlayFromMark2 = item(mnuEdit, "mnuEditPlayFromMark2", QStringLiteral("マーク2から再生"));
  mnuEditPlayToMark2 = item(mnuEdit, "mnuEditPlayToMark2", QStringLiteral("マーク2直前からマークﾏｰｸ2まで再生"));
  mnuEdit->addSeparator()->setObjectName(QStringLiteral("mnuEditBar2"));
  mnuEditCutFrontMark = item(mnuEdit, "mnuEditCutFrontMark", QStringLiteral("マーク1以前をｶｯﾄ(&F)"));
  mnuEditCutAfterMark = item(mnuEdit, "mnuEditCutAfterMark", QStringLiteral("マーク2以後をｶｯﾄ(&R)"));
  mnuEditGetMarkGap = item(mnuEdit, "mnuEditGetMarkGap", QStringLiteral("マーク1以前とマーク2以後をｶｯﾄ(&G)"));

  mnuOption = bar->addMenu(QStringLiteral("オプション(&O)"));
  mnuOption->setObjectName(QStringLiteral("mnuOption"));
  mnuOptionAudioPropaty = item(mnuOption, "mnuOptionAudioPropaty", QStringLiteral("オーディオプロパティ（&P）..."));
  mnuOptionLunchRecoadingContorol =
      item(mnuOption, "mnuOptionLunchRecoadingContorol", QStringLiteral("レコーディングコントロール(&R)"));
  mnuOption->addSeparator()->setObjectName(QStringLiteral("mnuOptionBar1"));
  mnuOptionSettingRecoadTimer = item(mnuOption, "mnuOptionSettingRecoadTimer", QStringLiteral("録音タイマー(&T)..."));
  mnuOptionSettingInterval = item(mnuOption, "mnuOptionSettingInterval", QStringLiteral("表示間隔設定(&D)..."));
  mnuOptionRecoadFlag = item(mnuOption, "mnuOptionRecoadFlag", QStringLiteral("既存ファイルにも録音する"));
  mnuOption->addSeparator()->setObjectName(QStringLiteral("mnuOptionBar2"));
  mnuOptionShowDllVersion = item(mnuOption, "mnuOptionShowDllVersion", QStringLiteral("WINMM.DLLのバージョン..."));
  mnuOption->addSeparator()->setObjectName(QStringLiteral("mnuOptionBar3"));
  mnuOptionShowToolBar1 = item(mnuOption, "mnuOptionShowToolBar1", QStringLiteral("ツールバー1の表示"));
  mnuOptionShowToolBar2 = item(mnuOption, "mnuOptionShowToolBar2", QStringLiteral("ツールバー2の表示"));
  mnuOption->addSeparator()->setObjectName(QStringLiteral("mnuOptionBar4"));
  mnuOptionClearRegistrySetting =
      item(mnuOption, "mnuOptionClearRegistrySetting", QStringLiteral("レジストリ設定のクリア"));

  for (QAction* a : {mnuOptionSettingRecoadTimer, mnuOptionSettingInterval, mnuOptionRecoadFlag,
                     mnuOptionShowToolBar1, mnuOptionShowToolBar2}) {
    a->setCheckable(true);
  }
  // Design check marks. The check state changes only through the commands, never by the click
  // itself, so each command decides its item's mark.
  mnuOptionSettingInterval->setChecked(true);
  mnuOptionShowToolBar1->setChecked(true);
  mnuOptionShowToolBar2->setChecked(true);

  mnuHelp = bar->addMenu(QStringLiteral("ヘルプ(&H)"));
  mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
  mnuHelpView = item(mnuHelp, "mnuHelpView", QStringLiteral("ヘルプ(&H)"));
  mnuHelpAbout = item(mnuHelp, "mnuHelpAbout", QStringLiteral("VOSKETについて(&A)..."));
}

void MainWindow::createControls() {
  client_ = new QWidget(this);
  client_->setObjectName(QStringLiteral("client"));
  setCentralWidget(client_);

  auto place = [this](QWidget* w, const DesignRect& r) { w->setGeometry(px(r.left), px(r.top), px(r.width), px(r.height)); };
  auto label = [&](const char* name, const QString& text, const DesignRect& r, Qt::Alignment align) {
    auto* l = new ElidedLabel(text, client_);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(align | Qt::AlignVCenter);
    place(l, r);
    return l;
  };

  Toolbar1 = new QToolBar(client_);
  Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
  Toolbar2 = new QToolBar(client_);
  Toolbar2->setObjectName(QStringLiteral("Toolbar2"));
  for (QToolBar* tb : {Toolbar1, Toolbar2}) {
    tb->setMovable(false);
    tb->setFloatable(false);
    tb->setFixedHeight(px(kToolbarHeightTwips));
  }

  Label1[3] = label("Label1_3", QStringLiteral("DiskFree"), kLabel3, Qt::AlignHCenter);
  lblDiskFree = label("lblDiskFree", QString(), kDiskFree, Qt::AlignHCenter);
  Label1[2] = label("Label1_2", QStringLiteral("録音可能時間"), kLabel2, Qt::AlignLeft);
  lblCanRecoadTime = label("lblCanRecoadTime", QString(), kCanRecord, Qt::AlignHCenter);
  // The recordable time is read while recording, so it must show whole for any realistic disk and
  // format: the label reaches as far as such a time needs in the font in use, and the window
  // widens with it. Only longer, unrealistic texts are cut (with the whole text as tooltip).
  const int timeWidth = lblCanRecoadTime->fontMetrics().horizontalAdvance(kLongestRealisticTime) +
                        2 * lblCanRecoadTime->margin() + px(60);
  if (timeWidth > lblCanRecoadTime->width()) lblCanRecoadTime->resize(timeWidth, lblCanRecoadTime->height());

  Slider1 = new QSlider(Qt::Horizontal, client_);
  Slider1->setObjectName(QStringLiteral("Slider1"));
  Slider1->setTickPosition(QSlider::TicksBelow);
  place(Slider1, kSlider);

  transportBar = new TransportBar(*transport_, client_);
  transportBar->setObjectName(QStringLiteral("MMControl1"));
  place(transportBar, kControl);
  Label1[1] = label("Label1_1", QString(), kLabel1, Qt::AlignLeft);
  Label1[0] = label("Label1_0", QString(), kLabel0, Qt::AlignLeft);

  StatusBar1 = new QStatusBar(client_);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setSizeGripEnabled(false);
  panelMsg_ = new ElidedLabel(StatusBar1);
  panelMsg_->setObjectName(QStringLiteral("Msg"));
  panelRecTimerBox_ = new QLabel(StatusBar1);
  panelRecTimerBox_->setObjectName(QStringLiteral("RecTimerBox"));
  StatusBar1->addWidget(panelMsg_, 1);
  StatusBar1->addPermanentWidget(panelRecTimerBox_);
}

void MainWindow::connectCommands() {
  // A command that arrives while another runs (a shortcut, or a menu or toolbar left enabled
  // while a command lets events run) is refused.
  auto on = [this](QAction* a, void (*command)(MainWindow&)) {
    connect(a, &QAction::triggered, this, [this, command] {
      if (!RefusedWhileCommandRuns(*context_)) command(*this);
    });
  };
  on(mnuFileLoad, [](MainWindow& f) { onFileOpen(f.context()); });
  on(mnuFileNew, [](MainWindow& f) { onFileNew(f.context()); });
  on(mnuFileSave, [](MainWindow& f) { onFileSave(f.context()); });
  on(mnuFileProperties, [](MainWindow& f) { onFileProperties(f.context()); });
  on(mnuFileCopy, [](MainWindow& f) { onFileDuplicate(f.context()); });
  on(mnuFileEnd, [](MainWindow& f) { onFileEnd(f.context()); });
  on(mnuEditMark[1], [](MainWindow& f) { onEditMark(f.context(), 1); });
  on(mnuEditMark[2], [](MainWindow& f) { onEditMark(f.context(), 2); });
  on(mnuEditMarkDirect, [](MainWindow& f) { onEditMarkDirect(f.context()); });
  on(mnuEditPlayFromMark1, [](MainWindow& f) { onEditPlayFromMark1(f.context()); });
  on(mnuEditPlayToMark1, [](MainWindow& f) { onEditPlayToMark1(f.context()); });
  on(mnuEditPlayFromMark2, [](MainWindow& f) { onEditPlayFromMark2(f.context()); });
  on(mnuEditPlayToMark2, [](MainWindow& f) { onEditPlayToMark2(f.context()); });
  on(mnuEditCutFrontMark, [](MainWindow& f) { onEditCutBeforeMark1(f.context()); });
  on(mnuEditCutAfterMark, [](MainWindow& f) { onEditCutAfterMark2(f.context()); });
  on(mnuEditGetMarkGap, [](MainWindow& f) { onEditKeepBetweenMarks(f.context()); });
  on(mnuOptionAudioPropaty, [](MainWindow& f) { onOptionAudioFormat(f.context()); });
  on(mnuOptionLunchRecoadingContorol, [](MainWindow& f) { onOptionLaunchRecordingControl(f.context()); });
  on(mnuOptionShowDllVersion, [](MainWindow& f) { onOptionShowDllVersion(f.context()); });
  on(mnuHelpView, [](MainWindow& f) { onHelpView(f.context()); });
  on(mnuHelpAbout, [](MainWindow& f) { onHelpAbout(f.context()); });
  on(mnuOptionClearRegistrySetting, [](MainWindow& f) { onOptionsClearSettings(f.context()); });

  // Check-mark items: the click must not toggle the mark by itself; the command sets it.
  auto onCheckable = [this](QAction* a, auto command) {
    connect(a, &QAction::triggered, this, [this, a, command] {
      a->setChecked(!a->isChecked());
      if (!RefusedWhileCommandRuns(*context_)) command();
    });
  };
  onCheckable(mnuOptionSettingRecoadTimer, [this] { onOptionRecordTimer(*context_); });
  onCheckable(mnuOptionSettingInterval, [this] { onOptionDisplayInterval(*context_); });
  onCheckable(mnuOptionRecoadFlag, [this] { onOptionRecordIntoExisting(*context_); });
  onCheckable(mnuOptionShowToolBar1, [this] { onOptionsShowToolBar1(); });
  onCheckable(mnuOptionShowToolBar2, [this] { onOptionsShowToolBar2(); });

  // Label double-clicks go to their own handler.
  for (int i = 0; i < 4; ++i) Label1[i]->installEventFilter(this);
  // The slider's mouse buttons: the status step must not move it under the pointer.
  Slider1->installEventFilter(this);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == windowHandle() && event->type() == QEvent::Expose) {
    startCommandLineRunOnceExposed();
    return false;
  }
  if (watched == Slider1) {
    if (event->type() == QEvent::MouseButtonPress) onSliderPressed(*context_);
    else if (event->type() == QEvent::MouseButtonRelease) onSliderReleased(*context_);
    return false;
  }
  if (event->type() == QEvent::MouseButtonDblClick) {
    for (int i = 0; i < 4; ++i) {
      if (watched == Label1[i]) {
        // The length and position labels answer; the two captions beside the free space do not.
        if (i < 2) onLabelDoubleClicked(*context_, i == 0 ? Text::Length : Text::Position);
        return true;
      }
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

WindowGeometry MainWindow::placementGeometry() const {
  return {frameGeometry(), geometry(), WorkAreaOf(*this), TwipsPerPixel(this)};
}

void MainWindow::startUp() {
  // A stored width above the design width widens the window; the height follows from the layout.
  const WindowSpot spot =
      RestoreFormPlacement(services.settings, objectName(), placementGeometry(), kDesignWidthTwips, kDesignHeightTwips);
  if (spot.width > width()) setFixedWidth(spot.width);
  move(spot.framePosition);
  ::startUp(*context_);

  // Starting the sound system takes longer than showing the window: the request waits until the
  // window is on the screen and drawn.
  commandLineRunPending_ = state.commandLineRun != CommandLineRun::None;
  if (isVisible()) startCommandLineRunOnceExposed();
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  startCommandLineRunOnceExposed();
}

void MainWindow::startCommandLineRunOnceExposed() {
  QWindow* handle = windowHandle();
  if (!commandLineRunPending_ || !handle) return;
  if (!handle->isExposed()) {
    handle->installEventFilter(this);  // eventFilter comes back here on the expose
    return;
  }
  handle->removeEventFilter(this);
  commandLineRunPending_ = false;
  // Queued, so that the expose being handled draws the window first.
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (state.commandLineRun == CommandLineRun::Play) startCommandLinePlay(*context_);
        if (state.commandLineRun == CommandLineRun::Record) startCommandLineRecord(*context_);
      },
      Qt::QueuedConnection);
}

bool MainWindow::mayClose() {
  const CloseDecision decision = ::mayClose(*context_);
  if (decision == CloseDecision::AfterCleanUp) SaveFormPlacement(services.settings, objectName(), placementGeometry());
  return decision != CloseDecision::Refused;
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!mayClose()) {
    event->ignore();
    return;
  }
  event->accept();
  // Unloading ends the program at once, whatever other windows are open.
  QApplication::quit();
}

void MainWindow::onOptionsShowToolBar1() {
  mnuOptionShowToolBar1->setChecked(!mnuOptionShowToolBar1->isChecked());
  Toolbar1->setVisible(mnuOptionShowToolBar1->isChecked());
  layOutRows();
}

void MainWindow::onOptionsShowToolBar2() {
  mnuOptionShowToolBar2->setChecked(!mnuOptionShowToolBar2->isChecked());
  Toolbar2->setVisible(mnuOptionShowToolBar2->isChecked());
  Toolbar1->move(0, 0);
  layOutRows();
}

void MainWindow::layOutRows() {
  if (isMinimized() || isMaximized() || inLayout_) return;
  inLayout_ = true;
  const bool tb1 = !Toolbar1->isHidden();
  const bool tb2 = !Toolbar2->isHidden();
  const MainLayout l = ComputeMainLayout(tb1, tb2);
  const int width = client_->width() > 0 ? client_->width() : px(kDesignWidthTwips);
  const int h = px(kToolbarHeightTwips);
  Toolbar1->setGeometry(0, 0, width, h);
  Toolbar2->setGeometry(0, tb1 ? h : 0, width, h);
  for (QWidget* w : {static_cast<QWidget*>(Label1[3]), static_cast<QWidget*>(lblDiskFree),
                     static_cast<QWidget*>(Label1[2]), static_cast<QWidget*>(lblCanRecoadTime)}) {
    w->move(w->x(), px(l.labelRowTop));
  }
  // The slider spans the client as it does at the design width, also in a widened window.
  Slider1->setGeometry(Slider1->x(), px(l.sliderTop), width - Slider1->x() - px(kRightMarginTwips), Slider1->height());
  transportBar->move(transportBar->x(), px(l.controlRowTop));
  Label1[1]->move(Label1[1]->x(), px(l.controlRowTop));
  // The length label moves with the control row too, so that it never covers the status bar.
  Label1[0]->move(Label1[0]->x(), px(l.controlRowTop));
  const int clientHeight = px(l.clientHeight);
  StatusBar1->setGeometry(0, clientHeight - px(kStatusBarHeight), width, px(kStatusBarHeight));
  client_->setFixedHeight(clientHeight);
  setFixedHeight(menuBar()->sizeHint().height() + clientHeight);
  inLayout_ = false;
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  layOutRows();
}

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) layOutRows();
}

void MainWindow::setCommandsEnabled(bool enabled) {
  menuBar()->setEnabled(enabled);
  Toolbar1->setEnabled(enabled);
  Toolbar2->setEnabled(enabled);
}

// The view the commands see.

namespace {
QLabel* PanelLabel(MainView::Panel which, QLabel* msg, QLabel* timer) {
  return which == MainView::Panel::Message ? msg : timer;
}
QAction* OptionItem(MainView::Option which, QAction* timer, QAction* interval, QAction* existing) {
  switch (which) {
    case MainView::Option::RecordTimer: return timer;
    case MainView::Option::DisplayInterval: return interval;
    case MainView::Option::RecordIntoExisting: return existing;
  }
  return timer;
}
}  // namespace

QLabel* MainWindow::textLabel(Text which) const {
  switch (which) {
    case Text::Length: return Label1[0];
    case Text::Position: return Label1[1];
    case Text::DiskFree: return lblDiskFree;
    case Text::RecordableTime: return lblCanRecoadTime;
  }
  return Label1[0];
}

void MainWindow::setText(Text which, const QString& text) { textLabel(which)->setText(text); }
QString MainWindow::text(Text which) const { return textLabel(which)->text(); }
void MainWindow::setPanelText(Panel which, const QString& text) { PanelLabel(which, panelMsg_, panelRecTimerBox_)->setText(text); }
QString MainWindow::panelText(Panel which) const { return PanelLabel(which, panelMsg_, panelRecTimerBox_)->text(); }
void MainWindow::repaintPanel(Panel which) { PanelLabel(which, panelMsg_, panelRecTimerBox_)->repaint(); }
void MainWindow::setMarkCaption(int mark, const QString& caption) { mnuEditMark.at(mark)->setText(caption); }
QString MainWindow::markCaption(int mark) const { return mnuEditMark.at(mark)->text(); }
void MainWindow::setOptionChecked(Option which, bool checked) {
  OptionItem(which, mnuOptionSettingRecoadTimer, mnuOptionSettingInterval, mnuOptionRecoadFlag)->setChecked(checked);
}
bool MainWindow::optionChecked(Option which) const {
  return OptionItem(which, mnuOptionSettingRecoadTimer, mnuOptionSettingInterval, mnuOptionRecoadFlag)->isChecked();
}
int MainWindow::sliderValue() const { return Slider1->value(); }
void MainWindow::setSliderValue(int seconds) { Slider1->setValue(seconds); }
int MainWindow::sliderMaximum() const { return Slider1->maximum(); }
void MainWindow::setSliderMaximum(int seconds) { Slider1->setMaximum(seconds); }
void MainWindow::setSliderTickInterval(int seconds) {
  Slider1->setTickInterval(seconds);
  Slider1->setTickPosition(seconds > 0 ? QSlider::TicksBelow : QSlider::NoTicks);
}
bool MainWindow::sliderEnabled() const { return Slider1->isEnabled(); }
void MainWindow::setSliderEnabled(bool enabled) { Slider1->setEnabled(enabled); }
bool MainWindow::transportEnabled() const { return transportBar->isEnabled(); }
void MainWindow::setTransportEnabled(bool enabled) { transportBar->setEnabled(enabled); }
void MainWindow::setTitle(const QString& title) { setWindowTitle(title); }
QString MainWindow::title() const { return windowTitle(); }
void MainWindow::processEvents() { QCoreApplication::processEvents(); }
bool MainWindow::requestClose() { return close(); }
