/*
 * Builds the main window, ties its menu items to the command functions and serves as the view
 * through which those commands read and change the controls. The constructor creates and connects
 * everything; Form_Load then fills the state from fixed values, the command line and the stored
 * settings. A menu command first has to pass the check that no other command is running.
 * Form_Resize works out the vertical layout and the window height whenever a toolbar or the window
 * state changes. Closing goes through closeEvent, where Form_QueryUnload decides whether the
 * program may end.
 */
#include "app/frmMain.h"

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
#include "app/ElidedLabel.h"
#include "app/MainLayout.h"
#include "app/Numbers.h"
#include "app/Refresh.h"
#include "app/RunningCommand.h"
#include "ui/QtProgramDialogs.h"
#include "app/Settings.h"
#include "app/SystemHelpers.h"
#include "edit/Cutting.h"
#include "edit/MarkPlayback.h"
#include "edit/Marks.h"
#include "files/DragDrop.h"
#include "files/Duplicate.h"
#include "files/OpenFile.h"
#include "transport/Transport.h"
#include "ui/TransportBar.h"
#include "transport/TransportEvents.h"
#include "platform/AppInfo.h"
#include "platform/FileSystem.h"
#include "platform/ModalDialogs.h"
#include "platform/SettingsStore.h"
#include "record/AudioFormatDialog.h"
#include "record/DisplayInterval.h"
#include "record/INTERVAL.h"
#include "record/NewRecording.h"
#include "record/RecordIntoExisting.h"
#include "record/RecordTimer.h"
#include "record/SaveRecording.h"
#include "tools/AboutBox.h"
#include "tools/Help.h"
#include "tools/LabelActions.h"
#include "tools/SoundSystem.h"
#include "tools/Toolbars.h"
#include "wav/WavProperties.h"

namespace {
const QString kBusy = QStringLiteral("動作中ですので操作できません。");

// Design placement of a control, in twips.
struct DesignRect {
  // These are starting positions inside the client widget. Form_Resize later replaces the tops
  // with those from ComputeMainLayout and stretches the slider, and createControls may widen the
  // recordable-time label.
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
// Kept free to the right of both the recordable-time label and the slider.
constexpr int kRightMarginTwips = 75;
// A recordable time of almost a thousand days: a large disk at the slowest format of the format
// dialog.
const QString kLongestRealisticTime = QStringLiteral("999日23時間59分59秒");
// The interval dialog caps only texts that round to more than its maximum, so it stores up to
// half a second more than that, in milliseconds.
constexpr int64_t kLongestStoredInterval = INTERVAL::kMaxSeconds * 1000 + 500;
}  // namespace

// context_ is built from *transport_ and *programDialogs_, and the references after it bind to
// members of *context_. C++ initialises members in the order the class declares them, not in the
// order of this list, so the declarations must keep the same sequence.
frmMain::frmMain(Services& s, ProgramState& st, QStringList args, QWidget* parent)
    : QMainWindow(parent),
      services(s),
      state(st),
      transport_(new Transport(s.audio, this)),
      programDialogs_(std::make_unique<QtProgramDialogs>(s)),
      context_(std::make_unique<AppContext>(s, st, *transport_, *this, *programDialogs_, std::move(args))),
      transport(transport_),
      arguments(context_->arguments),
      runningCommands(context_->runningCommands),
      statusCycle(context_->statusCycle),
      CommonDialog1(context_->fileDialog) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(QStringLiteral("VOSKET"));
  setWindowIcon(QIcon(QStringLiteral(":/tools/icons/Vosket.svg")));
  // A fixed single border without a maximize button.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setAcceptDrops(true);
  services.modalDialogs.setParentWindow(this);
  // The order matters: connectCommands connects the actions made by createMenus and installs event
  // filters on the labels and the slider made by createControls.
  createMenus();
  createControls();
  connectCommands();
  BuildToolbars(*this);
  InstallDropTargets(*this);
  ConnectTransportEvents(*context_, *this);
  // QRect::right() is the last pixel inside the label, hence the + 1. At 15 twips per pixel an
  // unwidened label starts at 256 and is 105 wide, so right() is 360 and the window needs at least
  // 361 + 5 = 366 pixels; the design width applies if it is larger.
  setFixedWidth(std::max(px(kDesignWidthTwips), lblCanRecoadTime->geometry().right() + 1 + px(kRightMarginTwips)));
  Form_Resize();
}

frmMain::~frmMain() {
  // The slider gets its last events when the window's base class destroys its widgets, after
  // frmMain itself has gone: the transport events must not see them, nor its notifications run.
  Slider1->removeEventFilter(this);
  DisconnectTransportEvents(*context_, *this);
  // The dialogs service outlives this window, so it must not keep a pointer to it as parent.
  services.modalDialogs.setParentWindow(nullptr);
}

// Halves go to the even pixel: at 10 twips per pixel, 255 twips are 25.5 and become 26, while 245
// twips are 24.5 and become 24.
int frmMain::px(double twips) const { return static_cast<int>(RoundHalfEven(twips / TwipsPerPixel(this))); }

// Builds the items only. connectCommands attaches the commands, so a new item needs an entry there
// as well, or clicking it does nothing.
void frmMain::createMenus() {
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
  // The index is the mark's number, as passed to mnuEditMark_Click and used by setMarkCaption and
  // markCaption. Slot 0 gets no item here.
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

  // The items in this list must be connected through onCheckable in connectCommands, because Qt
  // toggles a checkable item on every click and only onCheckable takes that back.
  for (QAction* a : {mnuOptionSettingRecoadTimer, mnuOptionSettingInterval, mnuOptionRecoadFlag,
                     mnuOptionShowToolBar1, mnuOptionShowToolBar2}) {
    a->setCheckable(true);
  }
  // Design check marks. The check state changes only through the commands, never by the click
  // itself, so each command decides its item's mark.
  mnuOptionSettingInterval->setChecked(true);
  // The toolbar commands derive a bar's visibility from its mark, so the marks have to agree with
  // what is shown at the start.
  mnuOptionShowToolBar1->setChecked(true);
  mnuOptionShowToolBar2->setChecked(true);

  mnuHelp = bar->addMenu(QStringLiteral("ヘルプ(&H)"));
  mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
  mnuHelpView = item(mnuHelp, "mnuHelpView", QStringLiteral("ヘルプ(&H)"));
  mnuHelpAbout = item(mnuHelp, "mnuHelpAbout", QStringLiteral("VOSKETについて(&A)..."));
}

// Every control is a child of client_ or of the status bar, so Qt deletes them together with the
// window. transportBar keeps working on the transport passed to it, which the constructor has
// already created.
void frmMain::createControls() {
  client_ = new QWidget(this);
  client_->setObjectName(QStringLiteral("client"));
  setCentralWidget(client_);

  // Converts each of the four numbers on its own, so both position and size are rounded to whole
  // pixels.
  auto place = [this](QWidget* w, const DesignRect& r) { w->setGeometry(px(r.left), px(r.top), px(r.width), px(r.height)); };
  auto label = [&](const char* name, const QString& text, const DesignRect& r, Qt::Alignment align) {
    auto* l = new ElidedLabel(text, client_);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(align | Qt::AlignVCenter);
    place(l, r);
    return l;
  };

  // The bars are plain children of client_ and are not handed to QMainWindow::addToolBar, so the
  // main window's own layout leaves them alone and Form_Resize has to place them. The same holds
  // for StatusBar1 below.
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
  // The label only ever grows. With a text 150 pixels wide, no margin and 15 twips per pixel,
  // timeWidth is 154, more than the design's 105, so the label becomes 154 wide. The constructor
  // reads this geometry afterwards to set the window width.
  if (timeWidth > lblCanRecoadTime->width()) lblCanRecoadTime->resize(timeWidth, lblCanRecoadTime->height());

  Slider1 = new QSlider(Qt::Horizontal, client_);
  Slider1->setObjectName(QStringLiteral("Slider1"));
  Slider1->setTickPosition(QSlider::TicksBelow);
  place(Slider1, kSlider);

  transportBar = new TransportBar(*transport, client_);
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
  // The stretch factor of 1 gives the message all the width that the permanent timer box on the
  // right does not need.
  StatusBar1->addWidget(panelMsg_, 1);
  StatusBar1->addPermanentWidget(panelRecTimerBox_);
}

void frmMain::connectCommands() {
  // A command that arrives while another runs (a shortcut, or a menu or toolbar left enabled
  // while a command lets events run) is refused.
  auto on = [this](QAction* a, void (*command)(frmMain&)) {
    // The check runs at each trigger, not when connecting, so it sees whether a command is running
    // at that moment. A refused trigger ends here without reaching the command.
    connect(a, &QAction::triggered, this, [this, command] {
      if (!RefusedWhileCommandRuns(*context_)) command(*this);
    });
  };
  on(mnuFileLoad, mnuFileLoad_Click);
  on(mnuFileNew, mnuFileNew_Click);
  on(mnuFileSave, mnuFileSave_Click);
  on(mnuFileProperties, mnuFileProperties_Click);
  on(mnuFileCopy, mnuFileCopy_Click);
  // Member functions do not fit the plain function pointer that on takes. A lambda converts to one
  // only while it captures nothing, which is why the window comes in as a parameter.
  on(mnuFileEnd, [](frmMain& f) { f.mnuFileEnd_Click(); });
  on(mnuEditMark[1], [](frmMain& f) { mnuEditMark_Click(f, 1); });
  on(mnuEditMark[2], [](frmMain& f) { mnuEditMark_Click(f, 2); });
  on(mnuEditMarkDirect, mnuEditMarkDirect_Click);
  on(mnuEditPlayFromMark1, mnuEditPlayFromMark1_Click);
  on(mnuEditPlayToMark1, mnuEditPlayToMark1_Click);
  on(mnuEditPlayFromMark2, mnuEditPlayFromMark2_Click);
  on(mnuEditPlayToMark2, mnuEditPlayToMark2_Click);
  on(mnuEditCutFrontMark, mnuEditCutFrontMark_Click);
  on(mnuEditCutAfterMark, mnuEditCutAfterMark_Click);
  on(mnuEditGetMarkGap, mnuEditGetMarkGap_Click);
  on(mnuOptionAudioPropaty, mnuOptionAudioPropaty_Click);
  on(mnuOptionLunchRecoadingContorol, mnuOptionLunchRecoadingContorol_Click);
  on(mnuOptionShowDllVersion, mnuOptionShowDllVersion_Click);
  on(mnuHelpView, mnuHelpView_Click);
  on(mnuHelpAbout, mnuHelpAbout_Click);
  on(mnuOptionClearRegistrySetting, [](frmMain& f) { f.mnuOptionClearRegistrySetting_Click(); });

  // Check-mark items: the click must not toggle the mark by itself; the command sets it.
  auto onCheckable = [this](QAction* a, auto command) {
    connect(a, &QAction::triggered, this, [this, a, command] {
      // Qt has already flipped the mark when triggered arrives, so this flips it back, also when
      // the command is then refused. For a shown toolbar the click clears the mark, this line sets
      // it again, and the command clears it and hides the bar.
      a->setChecked(!a->isChecked());
      if (!RefusedWhileCommandRuns(*context_)) command();
    });
  };
  onCheckable(mnuOptionSettingRecoadTimer, [this] { mnuOptionSettingRecoadTimer_Click(*this); });
  onCheckable(mnuOptionSettingInterval, [this] { mnuOptionSettingInterval_Click(*this); });
  onCheckable(mnuOptionRecoadFlag, [this] { mnuOptionRecoadFlag_Click(*this); });
  onCheckable(mnuOptionShowToolBar1, [this] { mnuOptionShowToolBar1_Click(); });
  onCheckable(mnuOptionShowToolBar2, [this] { mnuOptionShowToolBar2_Click(); });

  // Label double-clicks go to their own handler.
  for (int i = 0; i < 4; ++i) Label1[i]->installEventFilter(this);
  // The slider's mouse buttons: the status step must not move it under the pointer.
  Slider1->installEventFilter(this);
}

// Serves three kinds of watched objects: the native window while a command-line run waits for it,
// the slider, and the labels of Label1. Returning false lets the event go on to its target;
// returning true ends it here.
bool frmMain::eventFilter(QObject* watched, QEvent* event) {
  if (watched == windowHandle() && event->type() == QEvent::Expose) {
    startCommandLineRunOnceExposed();
    return false;
  }
  if (watched == Slider1) {
    // The press and release are only reported to the transport side. The slider still handles them
    // itself, because the filter returns false for all of its events.
    if (event->type() == QEvent::MouseButtonPress) onSliderPressed(*context_);
    else if (event->type() == QEvent::MouseButtonRelease) onSliderReleased(*context_);
    return false;
  }
  if (event->type() == QEvent::MouseButtonDblClick) {
    for (int i = 0; i < 4; ++i) {
      // The position in Label1 is the number the handler receives, so the array order must match
      // what Label1_DblClick expects.
      if (watched == Label1[i]) {
        Label1_DblClick(*this, static_cast<int16_t>(i));
        return true;
      }
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

// Takes the same steps as startUp in StartUp.cpp, but on the window's own controls, and adds the
// window placement and the command-line run. A change to the defaults or their order in one place
// does not reach the other.
void frmMain::Form_Load() {
  CreateFileSystem(state, services.files);
  // The object name is the key for the placement, and Form_QueryUnload saves under the same name.
  // Changing it would lose the position stored so far.
  RestoreFormPlacement(*this, objectName(), services.settings, kDesignWidthTwips, kDesignHeightTwips);
  state.StatusCycleLength = 5;
  CommonDialog1.CancelError = true;
  CommonDialog1.DefaultExt = QStringLiteral(".WAV");
  CommonDialog1.Filter = QStringLiteral("ｳｴｰﾌﾞﾌｧｲﾙ(*.WAV)|*.WAV");
  state.TempDrive = GetTempDrive(services.system);
  lblDiskFree->setText(FreeSpaceText(services.system, state.TempDrive));
  // Reset before readCommandLine runs: commandLineRun is tested further down, and a reset after
  // the call would drop the requested run.
  state.FormatTag = 1;
  state.commandLineRun = CommandLineRun::None;
  state.closeWhenDone = false;
  state.RecordIntoExisting = 0;

  readCommandLine(*context_);

  // InitDir is left alone if its folder exists. Otherwise the stored folder replaces it, provided
  // that one exists; if neither does, InitDir keeps its value.
  if (!FolderExistsFs(services.files, CommonDialog1.InitDir)) {
    const QString dir = services.settings.GetSetting(settings::kApp, settings::kSection, QStringLiteral("DIR"), QString());
    if (FolderExistsFs(services.files, dir)) CommonDialog1.InitDir = dir;
  }
  // Comes after the command line because only fields that are still 0 are filled, and before the
  // check marks because they show the result.
  readStartupSettings();

  // The timer and interval items show whether each is on.
  mnuOptionSettingRecoadTimer->setChecked(state.RecTimer != 0);
  mnuOptionSettingInterval->setChecked(state.Interval != 0);

  // Starting the sound system takes longer than showing the window: the request waits until the
  // window is on the screen and drawn.
  commandLineRunPending_ = state.commandLineRun != CommandLineRun::None;
  // If the window is already visible, its show event has passed and will not trigger the start, so
  // it is tried here. Otherwise showEvent does it.
  if (isVisible()) startCommandLineRunOnceExposed();
}

void frmMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  startCommandLineRunOnceExposed();
}

// Can be called at any time and as often as needed: it returns if nothing is pending or the native
// window does not exist yet, waits through the event filter if the window is not exposed, and
// otherwise queues the run once.
void frmMain::startCommandLineRunOnceExposed() {
  QWindow* handle = windowHandle();
  if (!commandLineRunPending_ || !handle) return;
  if (!handle->isExposed()) {
    handle->installEventFilter(this);  // eventFilter comes back here on the expose
    return;
  }
  // Harmless if the filter was never installed, as when the window was already exposed on the
  // first call.
  handle->removeEventFilter(this);
  // Cleared before the run is queued, so that another show or expose event cannot queue it a
  // second time.
  commandLineRunPending_ = false;
  // Queued, so that the expose being handled draws the window first.
  QMetaObject::invokeMethod(
      this,
      [this] {
        // The state is read when the queued call runs, not when it was queued. With the window as
        // context object, Qt drops the call if the window is destroyed first.
        if (state.commandLineRun == CommandLineRun::Play) startCommandLinePlay(*context_);
        if (state.commandLineRun == CommandLineRun::Record) startCommandLineRecord(*context_);
      },
      Qt::QueuedConnection);
}

// A field that is not 0 on entry is kept. The others take the stored value, and those still 0 then
// take the default: Channels at 0 with 1 stored becomes 1, and 2 if the store gives 0. RecTimer
// may stay 0, which shows as an unchecked timer item.
void frmMain::readStartupSettings() {
  // The upper limits are those of the field each value is cast to, so a number within them
  // survives the narrowing to 32 or 16 bits unchanged.
  constexpr int64_t kLongMax = INT32_MAX, kIntMax = INT16_MAX;
  if (state.Frequency == 0) state.Frequency = static_cast<int32_t>(StoredWholeNumber(services.settings, settings::kFrequency, 1, kLongMax));
  if (state.BitsPerSample == 0) state.BitsPerSample = static_cast<int16_t>(StoredWholeNumber(services.settings, settings::kBitsPerSecond, 1, kIntMax));
  if (state.Channels == 0) state.Channels = static_cast<int16_t>(StoredWholeNumber(services.settings, settings::kChannel, 1, kIntMax));
  if (state.Interval == 0) state.Interval = static_cast<int32_t>(StoredWholeNumber(services.settings, settings::kInterval, 0, kLongestStoredInterval));
  if (state.RecTimer == 0) state.RecTimer = static_cast<int32_t>(StoredWholeNumber(services.settings, settings::kRecTimer, 0, kLongMax));
  if (state.Frequency == 0) state.Frequency = 44100;
  if (state.BitsPerSample == 0) state.BitsPerSample = 16;
  if (state.Channels == 0) state.Channels = 2;
  if (state.Interval == 0) state.Interval = 100;
}

// The busy test belongs to this menu item. Closing by the title bar goes straight to closeEvent,
// where only a running recording is refused.
void frmMain::mnuFileEnd_Click() {
  if (transport->busy()) {
    Msg(kBusy, MsgIcon::Warning);
    return;
  }
  close();
}

// Returns true if the window may close. The order of the tests counts: ending at once skips
// everything, a running recording is refused before the question about unsaved data, and only a
// close with nothing unsaved reaches the clean-up.
bool frmMain::Form_QueryUnload() {
  // Must come first: going on would end in SaveFormPlacement, which would write to the settings
  // that have just been cleared.
  if (endingAtOnce_) return true;
  if (transport->state() == Transport::State::Recording) {
    Msg(QStringLiteral("動作中です。停止させてから終了させてください。"), MsgIcon::Warning);
    return false;
  }
  // A Yes returns directly, so the device is not closed here, the temporary file is not removed
  // and the placement is not saved.
  if (state.unsaved) {
    return Msg(QStringLiteral("WAVデータが保存されていません。破棄して終了しますか。"), MsgIcon::Question,
               MsgButtons::YesNo, MsgResult::Yes) == MsgResult::Yes;
  }
  transport->close();
  QString temp = TempFolderFromEnv(services.system);
  // The folder may come without a trailing separator: "/tmp" and a program base name of "abc" must
  // give "/tmp/abc.WAV", not "/tmpabc.WAV".
  if (!temp.endsWith('/')) temp += '/';
  const QString leftover = temp + services.app.ExeBaseName() + QStringLiteral(".WAV");
  if (FileExistsFs(services.files, leftover)) services.files.DeleteFile(leftover);
  SaveFormPlacement(*this, objectName(), services.settings);
  return true;
}

// Reached by every close() on the window, from the menu, requestClose or the title bar. An ignored
// event keeps the window open and makes close() return false.
void frmMain::closeEvent(QCloseEvent* event) {
  if (!Form_QueryUnload()) {
    event->ignore();
    return;
  }
  event->accept();
  // Unloading ends the program at once, whatever other windows are open.
  QApplication::quit();
}

// Only Cancel stops this command; any other answer deletes the settings and closes the window.
void frmMain::mnuOptionClearRegistrySetting_Click() {
  const QString product = services.app.ProductName();
  const QString text = product + QStringLiteral("のレジストリ設定をクリアします\n") +
                       QStringLiteral("編集中のファイルは保存されません。保存後に実行してください。\n") +
                       QStringLiteral("クリア後はソフトウエアを即座に終了させます。");
  if (Msg(text, MsgIcon::Warning, MsgButtons::OkCancel, MsgResult::Ok,
          product + QStringLiteral("のレジストリ設定クリア")) == MsgResult::Cancel) {
    return;
  }
  services.settings.DeleteSetting(settings::kApp);
  // Set before close(), which calls closeEvent and Form_QueryUnload before it returns. A later
  // assignment would let the questions and the saving of the placement run.
  endingAtOnce_ = true;
  close();
}

// The mark is the state: it is flipped first, the bar follows it, and Form_Resize then moves the
// rows and adjusts the window height.
void frmMain::mnuOptionShowToolBar1_Click() {
  mnuOptionShowToolBar1->setChecked(!mnuOptionShowToolBar1->isChecked());
  Toolbar1->setVisible(mnuOptionShowToolBar1->isChecked());
  Form_Resize();
}

void frmMain::mnuOptionShowToolBar2_Click() {
  mnuOptionShowToolBar2->setChecked(!mnuOptionShowToolBar2->isChecked());
  Toolbar2->setVisible(mnuOptionShowToolBar2->isChecked());
  Toolbar1->move(0, 0);
  Form_Resize();
}

// Horizontal positions stay as createControls set them; this moves the rows vertically, stretches
// the bars and the slider to the client's width, and fixes the heights of client and window.
void frmMain::Form_Resize() {
  // The height changes below can send a resize event that leads back here, and inLayout_ stops
  // that inner call. A minimized or maximized window is left alone until changeEvent calls again
  // after the state has changed.
  if (isMinimized() || isMaximized() || inLayout_) return;
  inLayout_ = true;
  // isHidden() tells whether the bar itself was hidden. isVisible() would also be false while the
  // window is not shown yet, as during construction, and both bars would then count as missing.
  const bool tb1 = !Toolbar1->isHidden();
  const bool tb2 = !Toolbar2->isHidden();
  const MainLayout l = ComputeMainLayout(tb1, tb2);
  // The design width stands in while the client has no width of its own.
  const int width = client_->width() > 0 ? client_->width() : px(kDesignWidthTwips);
  const int h = px(kToolbarHeightTwips);
  Toolbar1->setGeometry(0, 0, width, h);
  // The second bar moves up to the top edge when the first one is hidden.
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
  // The status bar sits at the bottom of the client: with 15 twips per pixel it is 25 high, so a
  // client height of 160 puts its top at 135.
  StatusBar1->setGeometry(0, clientHeight - px(kStatusBarHeight), width, px(kStatusBarHeight));
  client_->setFixedHeight(clientHeight);
  // The client height leaves out the menu bar, so the window needs both added together.
  setFixedHeight(menuBar()->sizeHint().height() + clientHeight);
  // Has to be reached on every path once the flag is set, or all later layouts would be skipped.
  inLayout_ = false;
}

void frmMain::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  Form_Resize();
}

void frmMain::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Form_Resize does nothing while the window is minimized, so a toolbar change made meanwhile is
  // laid out here on the return to normal.
  if (event->type() == QEvent::WindowStateChange) Form_Resize();
}

void frmMain::PR_REFRESH() { RefreshAfterOpen(*context_); }

MsgResult frmMain::Msg(const QString& text, MsgIcon icon, MsgButtons buttons, MsgResult defaultButton,
                       const QString& title) {
  return context_->message(text, icon, buttons, defaultButton, title);
}

void frmMain::DoEvents() { context_->letEventsRun(); }

// The keys are the object names given to the panels in createControls. An unknown key is ignored
// here, and panelText returns empty text for it.
void frmMain::setPanelText(const QString& key, const QString& text) {
  if (key == QLatin1String("Msg")) panelMsg_->setText(text);
  else if (key == QLatin1String("RecTimerBox")) panelRecTimerBox_->setText(text);
}

QString frmMain::panelText(const QString& key) const {
  if (key == QLatin1String("Msg")) return panelMsg_->text();
  if (key == QLatin1String("RecTimerBox")) return panelRecTimerBox_->text();
  return {};
}

// Covers the menus and toolbars only. The slider and the transport bar have their own switches,
// setSliderEnabled and setTransportEnabled.
void frmMain::setCommandsEnabled(bool enabled) {
  menuBar()->setEnabled(enabled);
  Toolbar1->setEnabled(enabled);
  Toolbar2->setEnabled(enabled);
}

// The view the commands see.

namespace {
// Anything other than Message means the timer box, so a new panel needs its own case here.
QLabel* PanelLabel(MainView::Panel which, QLabel* msg, QLabel* timer) {
  return which == MainView::Panel::Message ? msg : timer;
}
// The toolbar items are not among the options; they are handled by their own commands. The return
// after the switch covers values outside the enumeration.
QAction* OptionItem(MainView::Option which, QAction* timer, QAction* interval, QAction* existing) {
  switch (which) {
    case MainView::Option::RecordTimer: return timer;
    case MainView::Option::DisplayInterval: return interval;
    case MainView::Option::RecordIntoExisting: return existing;
  }
  return timer;
}
}  // namespace

// setText and text both go through this mapping, so a text is read from the label it was written
// to. The numbers are positions in Label1: 0 holds the length and 1 the position.
QLabel* frmMain::textLabel(Text which) const {
  switch (which) {
    case Text::Length: return Label1[0];
    case Text::Position: return Label1[1];
    case Text::DiskFree: return lblDiskFree;
    case Text::RecordableTime: return lblCanRecoadTime;
  }
  return Label1[0];
}

void frmMain::setText(Text which, const QString& text) { textLabel(which)->setText(text); }
QString frmMain::text(Text which) const { return textLabel(which)->text(); }
void frmMain::setPanelText(Panel which, const QString& text) { PanelLabel(which, panelMsg_, panelRecTimerBox_)->setText(text); }
QString frmMain::panelText(Panel which) const { return PanelLabel(which, panelMsg_, panelRecTimerBox_)->text(); }
void frmMain::repaintPanel(Panel which) { PanelLabel(which, panelMsg_, panelRecTimerBox_)->repaint(); }
// mark must be 1 or 2, the slots createMenus fills.
void frmMain::setMarkCaption(int mark, const QString& caption) { mnuEditMark.at(mark)->setText(caption); }
QString frmMain::markCaption(int mark) const { return mnuEditMark.at(mark)->text(); }
// Sets the mark without running the command: setChecked does not emit triggered, the signal the
// commands are connected to.
void frmMain::setOptionChecked(Option which, bool checked) {
  OptionItem(which, mnuOptionSettingRecoadTimer, mnuOptionSettingInterval, mnuOptionRecoadFlag)->setChecked(checked);
}
bool frmMain::optionChecked(Option which) const {
  return OptionItem(which, mnuOptionSettingRecoadTimer, mnuOptionSettingInterval, mnuOptionRecoadFlag)->isChecked();
}
int frmMain::sliderValue() const { return Slider1->value(); }
// QSlider limits the value to its range, so the maximum has to be raised first: with a maximum of
// 99, setting 120 gives 99.
void frmMain::setSliderValue(int seconds) { Slider1->setValue(seconds); }
int frmMain::sliderMaximum() const { return Slider1->maximum(); }
void frmMain::setSliderMaximum(int seconds) { Slider1->setMaximum(seconds); }
void frmMain::setSliderTickInterval(int seconds) {
  Slider1->setTickInterval(seconds);
  // With an interval of 0 Qt would choose a tick distance by itself, so the ticks are switched off
  // instead.
  Slider1->setTickPosition(seconds > 0 ? QSlider::TicksBelow : QSlider::NoTicks);
}
bool frmMain::sliderEnabled() const { return Slider1->isEnabled(); }
void frmMain::setSliderEnabled(bool enabled) { Slider1->setEnabled(enabled); }
bool frmMain::transportEnabled() const { return transportBar->isEnabled(); }
void frmMain::setTransportEnabled(bool enabled) { transportBar->setEnabled(enabled); }
void frmMain::setTitle(const QString& title) { setWindowTitle(title); }
QString frmMain::title() const { return windowTitle(); }
// User input can arrive during this call and trigger further commands, which is why
// connectCommands checks for a running one.
void frmMain::processEvents() { QCoreApplication::processEvents(); }
// Returns false if closeEvent refused, for example while recording, so the caller can tell that
// the window is still open.
bool frmMain::requestClose() { return close(); }
