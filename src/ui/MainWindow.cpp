// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QSlider>
#include <QStyle>
#include <QVBoxLayout>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "app/CommandLine.h"
#include "app/DocumentView.h"
#include "app/WindowPlacement.h"
#include "ui/ElidedLabel.h"
#include "ui/FirstExpose.h"
#include "ui/LevelMeter.h"
#include "ui/LabelSlot.h"
#include "ui/MainLayout.h"
#include "ui/OverviewStrip.h"
#include "ui/QtProgramDialogs.h"
#include "ui/RecentFilesMenu.h"
#include "ui/ScreenUnits.h"
#include "context/Refresh.h"
#include "context/Numbers.h"
#include "context/RunningCommand.h"
#include "context/Settings.h"
#include "ui/BundledIcon.h"
#include "app/Shutdown.h"
#include "app/StartUp.h"
#include "context/SystemHelpers.h"
#include "editing/Cutting.h"
#include "editing/MarkPlayback.h"
#include "editing/SelectionPlay.h"
#include "editing/Marks.h"
#include "editing/Nudges.h"
#include "editing/ZeroCrossing.h"
#include "editing/UndoCut.h"
#include "files/Duplicate.h"
#include "files/OpenFile.h"
#include "files/WavProperties.h"
#include "transport/Transport.h"
#include "ui/DropTargets.h"
#include "ui/Toolbars.h"
#include "ui/TransportBar.h"
#include "app/TransportEvents.h"
#include "platform/AppInfo.h"
#include "platform/FileSystem.h"
#include "platform/ModalDialogs.h"
#include "platform/SettingsStore.h"
#include "recording/NewRecording.h"
#include "recording/RecordStartOptions.h"
#include "recording/RecordingOptions.h"
#include "context/AudioDevices.h"
#include "recording/SaveRecording.h"
#include "tools/About.h"
#include "tools/Help.h"
#include "tools/LabelActions.h"
#include "tools/SoundSystem.h"
#include "tools/ViewOptions.h"
#include "files/WavProperties.h"

namespace {
// A recordable time of almost a thousand days: a large disk at the slowest format of the format
// dialog.
const char* const kLongestRealisticTime = QT_TRANSLATE_NOOP("MainWindow", "999日23時間59分59秒");

// What a screen reader calls a display: its caption while it is empty, else its text, after the
// caption unless the text begins with it ("位置=12").
const char* const kCaption = "accessibleCaption";
// The same text again changes nothing: the accessible name is not built anew each tick.
void ShowNamed(QLabel* label, const QString& text) {
  if (text == label->text() && !label->accessibleName().isEmpty()) return;
  label->setText(text);
  const QString caption = label->property(kCaption).toString();
  label->setAccessibleName(text.isEmpty() ? caption
                           : text.startsWith(caption) ? text
                                                      : QCoreApplication::translate("MainWindow", "%1：%2").arg(caption, text));
}
void NameDisplay(QLabel* label, const QString& caption) {
  label->setProperty(kCaption, caption);
  // A label in a slot of its own (`LabelSlot`): the slot, a group of that one label, is named
  // after what it shows.
  if (auto* slot = qobject_cast<LabelSlot*>(label->parentWidget())) slot->setAccessibleName(caption);
  ShowNamed(label, label->text());
}

// The keys a slider moves by.
bool IsSliderKey(const QKeyEvent& e) {
  if (e.modifiers() != Qt::NoModifier && e.modifiers() != Qt::KeypadModifier) return false;
  switch (e.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return true;
    default: return false;
  }
}

// Edit > 位置を動かす and マークを動かす: the nudges by 10 ms (Shift) and by one frame (Ctrl) of
// the play position, and with Alt of the chosen mark. Modified arrows, so that the transport's
// Left and Right and a focused slider's or strip's own arrows stay theirs.
struct NudgeItem {
  const char* name;
  const char* caption;
  QKeyCombination key;
  bool mark;
  NudgeStep step;
  int direction;
};
const NudgeItem kNudgeItems[] = {
    {"mnuEditNudgeBack10ms", QT_TRANSLATE_NOOP("MainWindow", "位置を10ミリ秒戻す"), Qt::SHIFT | Qt::Key_Left, false,
     NudgeStep::TenMilliseconds, -1},
    {"mnuEditNudgeOn10ms", QT_TRANSLATE_NOOP("MainWindow", "位置を10ミリ秒進める"), Qt::SHIFT | Qt::Key_Right, false,
     NudgeStep::TenMilliseconds, 1},
    {"mnuEditNudgeBackFrame", QT_TRANSLATE_NOOP("MainWindow", "位置を1フレーム戻す"), Qt::CTRL | Qt::Key_Left, false,
     NudgeStep::Frame, -1},
    {"mnuEditNudgeOnFrame", QT_TRANSLATE_NOOP("MainWindow", "位置を1フレーム進める"), Qt::CTRL | Qt::Key_Right, false,
     NudgeStep::Frame, 1},
    {"mnuEditNudgeMarkBack10ms", QT_TRANSLATE_NOOP("MainWindow", "マークを10ミリ秒戻す"),
     Qt::ALT | Qt::SHIFT | Qt::Key_Left, true, NudgeStep::TenMilliseconds, -1},
    {"mnuEditNudgeMarkOn10ms", QT_TRANSLATE_NOOP("MainWindow", "マークを10ミリ秒進める"),
     Qt::ALT | Qt::SHIFT | Qt::Key_Right, true, NudgeStep::TenMilliseconds, 1},
    {"mnuEditNudgeMarkBackFrame", QT_TRANSLATE_NOOP("MainWindow", "マークを1フレーム戻す"),
     Qt::ALT | Qt::CTRL | Qt::Key_Left, true, NudgeStep::Frame, -1},
    {"mnuEditNudgeMarkOnFrame", QT_TRANSLATE_NOOP("MainWindow", "マークを1フレーム進める"),
     Qt::ALT | Qt::CTRL | Qt::Key_Right, true, NudgeStep::Frame, 1},
};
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
  setWindowIcon(BundledIcon(QStringLiteral("vosket"), {16, 32, 64, 128}));
  setAcceptDrops(true);
  services.modalDialogs.setParentWindow(this);
  createMenus();
  createControls();
  connectCommands();
  buildToolbars(*this, fileToolBar_, markToolBar_);
  connectCutPreviews();
  InstallDropTargets(*context_, *this,
                     {this, lengthLabel_, positionLabel_, recordableTimeCaption_, diskFreeCaption_, recordableTimeLabel_,
                      diskFreeLabel_, transportBar_, statusBar_, positionSlider_, fileToolBar_, markToolBar_});
  ConnectTransportEvents(*context_, *this);
  ConnectDocumentView(*context_, *this);
  connect(&scheduledStart_, &ScheduledStart::waitingChanged, transportBar_, &TransportBar::setWaitingToRecord);
  connect(transportBar_, &TransportBar::waitStopped, &scheduledStart_, &ScheduledStart::endWait);
  connect(&scheduledStart_, &ScheduledStart::missed, this, [this] { endUnstartedCommandLineRun(*context_); });
  connect(&scheduledStart_, &ScheduledStart::waitingChanged, this,
          [this](bool on) { stayAwake_.setWaitingForStart(on); });
  RestoreShownRows(*context_);
  // The command line's run waits for the window to be on the screen and drawn, and so does the
  // check of the stored devices, since listing them starts the sound system (queued: the expose's
  // paint comes first).
  WhenFirstExposed(*this, [this] {
    commandLineStart_.windowDrawn();
    QMetaObject::invokeMethod(this, [this] { applyStoredDevices(*context_); }, Qt::QueuedConnection);
  });
  fitRowsToTheirTexts();
  // The default size: the design width, or wider where the rows or the menus need it.
  resize(std::max(px(kDesignWidth), minimumWidth()), minimumHeight());
  // Last: the menu bar makes its overflow menu only as it is laid out.
  nameControls();
}

MainWindow::~MainWindow() {
  // The slider gets its last events when the window's base class destroys its widgets, after
  // MainWindow itself has gone: the transport events must not see them, nor its notifications run.
  positionSlider_->removeEventFilter(this);
  DisconnectTransportEvents(*context_, *this);
  DisconnectDocumentView(*context_, *this);
  services.modalDialogs.setParentWindow(nullptr);
}

int MainWindow::px(double units) const { return DesignUnitsToPixels(this, units); }

void MainWindow::createMenus() {
  auto item = [this](QMenu* menu, const char* name, const QString& caption) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    return a;
  };
  QMenuBar* bar = menuBar();
  fileMenu_ = bar->addMenu(tr("ファイル(&F)"));
  fileMenu_->setObjectName(QStringLiteral("mnuFile"));
  openAction_ = item(fileMenu_, "mnuFileLoad", tr("読み込み(&L)..."));
  newAction_ = item(fileMenu_, "mnuFileNew", tr("新規(&N)"));
  saveAction_ = item(fileMenu_, "mnuFileSave", tr("保管(&S)"));
  saveAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  fileMenu_->addMenu(new RecentFilesMenu(*context_, fileMenu_));
  fileMenu_->addSeparator()->setObjectName(QStringLiteral("mnuFileBar1"));
  propertiesAction_ = item(fileMenu_, "mnuFileProperties", tr("プロパティ(&I)..."));
  fileMenu_->addSeparator()->setObjectName(QStringLiteral("mnuFileBar2"));
  duplicateAction_ = item(fileMenu_, "mnuFileCopy", tr("ファイルの複製(&C)..."));
  exitAction_ = item(fileMenu_, "mnuFileEnd", tr("終了(&E)"));

  editMenu_ = bar->addMenu(tr("編集(&E)"));
  editMenu_->setObjectName(QStringLiteral("mnuEdit"));
  undoAction_ = item(editMenu_, "mnuEditUndo", tr("元に戻す"));
  undoAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  undoAction_->setEnabled(false);
  redoAction_ = item(editMenu_, "mnuEditRedo", tr("やり直し"));
  redoAction_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  redoAction_->setEnabled(false);
  editMenu_->addSeparator()->setObjectName(QStringLiteral("mnuEditUndoBar"));
  markActions_[1] = item(editMenu_, "mnuEditMark1", tr("マーク&1"));
  markActions_[2] = item(editMenu_, "mnuEditMark2", tr("マーク&2"));
  markInputAction_ = item(editMenu_, "mnuEditMarkDirect", tr("マーク直接入力(&D)"));
  markInputAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
  editMenu_->addSeparator()->setObjectName(QStringLiteral("mnuEditbar"));
  playFromMark1Action_ = item(editMenu_, "mnuEditPlayFromMark1", tr("マーク1から再生"));
  playToMark1Action_ = item(editMenu_, "mnuEditPlayToMark1", tr("マーク1直前からマーク1まで再生"));
  playFromMark2Action_ = item(editMenu_, "mnuEditPlayFromMark2", tr("マーク2から再生"));
  playToMark2Action_ = item(editMenu_, "mnuEditPlayToMark2", tr("マーク2直前からマークﾏｰｸ2まで再生"));
  editMenu_->addSeparator()->setObjectName(QStringLiteral("mnuEditBar2"));
  cutBeforeMark1Action_ = item(editMenu_, "mnuEditCutFrontMark", tr("マーク1以前をｶｯﾄ(&F)"));
  cutAfterMark2Action_ = item(editMenu_, "mnuEditCutAfterMark", tr("マーク2以後をｶｯﾄ(&R)"));
  keepBetweenMarksAction_ = item(editMenu_, "mnuEditGetMarkGap", tr("マーク1以前とマーク2以後をｶｯﾄ(&G)"));
  editMenu_->addSeparator()->setObjectName(QStringLiteral("mnuEditBar3"));
  QMenu* nudgePosition = editMenu_->addMenu(tr("位置を動かす(&P)"));
  nudgePosition->setObjectName(QStringLiteral("mnuEditNudge"));
  nudgePosition->setAccessibleName(tr("位置を動かす"));
  QMenu* nudgeMark = editMenu_->addMenu(tr("マークを動かす(&M)"));
  nudgeMark->setObjectName(QStringLiteral("mnuEditNudgeMark"));
  nudgeMark->setAccessibleName(tr("マークを動かす"));
  for (const NudgeItem& n : kNudgeItems)
    item(n.mark ? nudgeMark : nudgePosition, n.name, tr(n.caption))->setShortcut(QKeySequence(n.key));

  // The transport's commands; filled from the transport bar once it exists.
  controlMenu_ = bar->addMenu(tr("操作(&P)"));
  controlMenu_->setObjectName(QStringLiteral("mnuControl"));

  optionsMenu_ = bar->addMenu(tr("オプション(&O)"));
  optionsMenu_->setObjectName(QStringLiteral("mnuOption"));
  audioFormatAction_ = item(optionsMenu_, "mnuOptionAudioPropaty", tr("オーディオプロパティ（&P）..."));
  devicesAction_ = item(optionsMenu_, "mnuOptionDevices", tr("入出力デバイス(&I)..."));
  recordingControlAction_ =
      item(optionsMenu_, "mnuOptionLunchRecoadingContorol", tr("レコーディングコントロール(&R)"));
  optionsMenu_->addSeparator()->setObjectName(QStringLiteral("mnuOptionBar1"));
  recordTimerAction_ = item(optionsMenu_, "mnuOptionSettingRecoadTimer", tr("録音タイマー(&T)..."));
  recordStartAction_ = item(optionsMenu_, "mnuOptionRecordStart", tr("録音の開始(&S)..."));
  displayIntervalAction_ = item(optionsMenu_, "mnuOptionSettingInterval", tr("表示間隔設定(&D)..."));
  recordIntoExistingAction_ = item(optionsMenu_, "mnuOptionRecoadFlag", tr("既存ファイルにも録音する"));
  QAction* snap = item(optionsMenu_, "mnuOptionSnapMarks", tr("マークをゼロクロスに合わせる(&Z)"));
  snap->setCheckable(true);
  snap->setChecked(SnapToZeroOn(*context_));
  optionsMenu_->addSeparator()->setObjectName(QStringLiteral("mnuOptionBar2"));
  soundSystemVersionAction_ = item(optionsMenu_, "mnuOptionShowDllVersion", tr("WINMM.DLLのバージョン..."));
  optionsMenu_->addSeparator()->setObjectName(QStringLiteral("mnuOptionBar3"));
  showFileToolBarAction_ = item(optionsMenu_, "mnuOptionShowToolBar1", tr("ツールバー1の表示"));
  showMarkToolBarAction_ = item(optionsMenu_, "mnuOptionShowToolBar2", tr("ツールバー2の表示"));
  showLevelMeterAction_ = item(optionsMenu_, "mnuOptionShowLevelMeter", tr("レベルメーターの表示"));
  showOverviewAction_ = item(optionsMenu_, "mnuOptionShowOverview", tr("波形の表示(&W)"));
  optionsMenu_->addSeparator()->setObjectName(QStringLiteral("mnuOptionBar4"));
  clearSettingsAction_ =
      item(optionsMenu_, "mnuOptionClearRegistrySetting", tr("レジストリ設定のクリア"));

  for (QAction* a : {recordTimerAction_, displayIntervalAction_, recordIntoExistingAction_,
                     showFileToolBarAction_, showMarkToolBarAction_, showLevelMeterAction_, showOverviewAction_}) {
    a->setCheckable(true);
  }
  // Design check marks. The check state changes only through the commands, never by the click
  // itself, so each command decides its item's mark.
  displayIntervalAction_->setChecked(true);
  showFileToolBarAction_->setChecked(true);
  showMarkToolBarAction_->setChecked(true);

  helpMenu_ = bar->addMenu(tr("ヘルプ(&H)"));
  helpMenu_->setObjectName(QStringLiteral("mnuHelp"));
  helpAction_ = item(helpMenu_, "mnuHelpView", tr("ヘルプ(&H)"));
  aboutAction_ = item(helpMenu_, "mnuHelpAbout", tr("VOSKETについて(&A)..."));
}

void MainWindow::createControls() {
  client_ = new QWidget(this);
  client_->setObjectName(QStringLiteral("client"));
  setCentralWidget(client_);
  // The window has no dock widgets or toolbars of its own to animate (its toolbars are rows of
  // the client): without this each relayout would start an animation for nothing.
  setAnimated(false);

  auto label = [&](const char* name, const QString& text, Qt::Alignment align) {
    auto* l = new ElidedLabel(text, client_);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
  };

  fileToolBar_ = new QToolBar(client_);
  fileToolBar_->setObjectName(QStringLiteral("Toolbar1"));
  markToolBar_ = new QToolBar(client_);
  markToolBar_->setObjectName(QStringLiteral("Toolbar2"));
  for (QToolBar* tb : {fileToolBar_, markToolBar_}) {
    tb->setMovable(false);
    tb->setFloatable(false);
  }

  diskFreeCaption_ = label("Label1_3", QStringLiteral("DiskFree"), Qt::AlignHCenter);
  diskFreeLabel_ = label("lblDiskFree", QString(), Qt::AlignHCenter);
  recordableTimeCaption_ = label("Label1_2", tr("録音可能時間"), Qt::AlignLeft);
  recordableTimeLabel_ = label("lblCanRecoadTime", QString(), Qt::AlignHCenter);

  positionSlider_ = new QSlider(Qt::Horizontal, client_);
  positionSlider_->setObjectName(QStringLiteral("Slider1"));
  positionSlider_->setTickPosition(QSlider::TicksBelow);

  transportBar_ = new TransportBar(*transport_, client_);
  transportBar_->setObjectName(QStringLiteral("MMControl1"));
  using C = Transport::Command;
  for (C command : {C::Play, C::Pause, C::Stop, C::Record}) controlMenu_->addAction(transportBar_->action(command));
  controlMenu_->addSeparator();
  for (C command : {C::Previous, C::Next, C::Back, C::Step}) controlMenu_->addAction(transportBar_->action(command));
  controlMenu_->addSeparator();
  controlMenu_->addAction(transportBar_->playSelectionAction());
  controlMenu_->addAction(transportBar_->loopAction());
  positionLabel_ = label("Label1_1", QString(), Qt::AlignLeft);
  lengthLabel_ = label("Label1_0", QString(), Qt::AlignLeft);

  levelMeter_ = new LevelMeter([this] { return transport_->levels(); }, client_);
  levelMeter_->setInterval([this] { return MovingDisplayIntervalMs(context_->state); });
  // A play, a recording or a monitor starts or ends only as the transport changes.
  connect(transport_, &Transport::changed, levelMeter_, &LevelMeter::wake);
  // While the status tick runs it runs at the display interval, as the meter would: the meter polls on it.
  levelMeter_->setTickedElsewhere([this] { return StatusTickAtDisplayInterval(*transport_, context_->state); });
  connect(transport_, &Transport::statusUpdate, levelMeter_, &LevelMeter::tick);
  connect(transport_, &Transport::statusUpdatesToggled, levelMeter_, &LevelMeter::tick);
  levelMeter_->setFixedHeight(px(kLevelMeterHeight));

  overview_ = new OverviewStrip(*context_, client_);
  overview_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

  // Tab goes down the window: the slider, the waveform strip, then the buttons in their order.
  QWidget::setTabOrder(positionSlider_, overview_);
  QWidget* previous = overview_;
  for (int i = 0; i < Transport::kCommandCount; ++i) {
    QWidget::setTabOrder(previous, transportBar_->button(static_cast<C>(i)));
    previous = transportBar_->button(static_cast<C>(i));
  }

  statusBar_ = new QStatusBar(client_);
  statusBar_->setObjectName(QStringLiteral("StatusBar1"));
  statusBar_->setSizeGripEnabled(false);
  panelMsg_ = new ElidedLabel(statusBar_);
  panelMsg_->setObjectName(QStringLiteral("Msg"));
  panelRecTimerBox_ = new QLabel(statusBar_);
  panelRecTimerBox_->setObjectName(QStringLiteral("RecTimerBox"));
  statusBar_->addWidget(panelMsg_, 1);
  statusBar_->addPermanentWidget(panelRecTimerBox_);

  layOutRows();
}

void MainWindow::layOutRows() {
  // The rows top to bottom, each at its natural height but the waveform strip, which takes what
  // the window has over (and the stretch above the status bar while the strip is hidden). The
  // toolbars and the status bar span the window; the rows between keep the style's margins.
  // The labels that change at each tick sit in slots that keep their text's change from the
  // window's layout (`LabelSlot`).
  for (QLabel* l : {diskFreeLabel_, recordableTimeLabel_, lengthLabel_, positionLabel_}) {
    l->setSizePolicy(l->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    labelSlots_.push_back(new LabelSlot(l, client_));
  }
  auto slotOf = [](QLabel* l) { return l->parentWidget(); };
  auto* column = new QVBoxLayout(client_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(fileToolBar_);
  column->addWidget(markToolBar_);
  auto* rows = new QVBoxLayout;
  const int margin = style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
  rows->setContentsMargins(margin, 0, margin, 0);
  auto* labelRow = new QHBoxLayout;
  labelRow->addWidget(diskFreeCaption_);
  labelRow->addWidget(slotOf(diskFreeLabel_), 1);
  labelRow->addWidget(recordableTimeCaption_);
  labelRow->addWidget(slotOf(recordableTimeLabel_), 1);
  rows->addLayout(labelRow);
  rows->addWidget(positionSlider_);
  rows->addWidget(overview_, 1);
  auto* controlRow = new QHBoxLayout;
  controlRow->addWidget(transportBar_);
  controlRow->addWidget(slotOf(lengthLabel_), 1);
  controlRow->addWidget(slotOf(positionLabel_), 1);
  rows->addLayout(controlRow);
  rows->addWidget(levelMeter_);
  column->addLayout(rows, 1);
  column->addStretch(0);
  column->addWidget(statusBar_);
  for (QWidget* row : std::initializer_list<QWidget*>{diskFreeCaption_, recordableTimeCaption_, positionSlider_,
                                                      transportBar_, levelMeter_, statusBar_}) {
    row->setSizePolicy(row->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
  }
  transportBar_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void MainWindow::fitRowsToTheirTexts() {
  // The labels whose text changes are as wide as their longest realistic text in the font in use:
  // the free space of a large disk, a recordable time of almost a thousand days (the slowest
  // format of the format dialog), the length and position of 4 GiB at the slowest format. Only
  // longer, unrealistic texts are cut (with the whole text as tooltip).
  FitLabelToTexts(*diskFreeCaption_, {diskFreeCaption_->text()});
  FitLabelToTexts(*recordableTimeCaption_, {recordableTimeCaption_->text()});
  FitLabelToTexts(*diskFreeLabel_, {FreeSpaceText(FixedPoint{10'000'000'000'000} * 10'000)});
  FitLabelToTexts(*recordableTimeLabel_, {tr(kLongestRealisticTime)});
  FitLabelToTexts(*lengthLabel_, {tr("長さ=%1").arg(QStringLiteral("536870.912")), tr("録音タイマー")});
  FitLabelToTexts(*positionLabel_, {tr("位置=%1").arg(QStringLiteral("536870.912"))});
  for (LabelSlot* slot : labelSlots_) slot->hintsChanged();
  overview_->setMinimumHeight(std::max(overview_->minimumSizeHint().height(), px(kOverviewHeight)));
  setMinimumSize(0, 0);
  setMinimumSize(LeastWindowSize(*this));
}

void MainWindow::nameControls() {
  menuBar()->setAccessibleName(tr("メニューバー"));
  for (QMenu* m : {fileMenu_, editMenu_, controlMenu_, optionsMenu_, helpMenu_})
    m->setAccessibleName(m->title().section(QLatin1Char('('), 0, 0));
  client_->setAccessibleName(QStringLiteral("VOSKET"));
  fileToolBar_->setAccessibleName(tr("ツールバー1（ファイル）"));
  markToolBar_->setAccessibleName(tr("ツールバー2（マーク）"));
  diskFreeCaption_->setAccessibleName(tr("空き容量"));
  NameDisplay(diskFreeLabel_, tr("空き容量"));
  NameDisplay(recordableTimeLabel_, tr("録音可能時間"));
  NameDisplay(positionLabel_, tr("位置"));
  NameDisplay(lengthLabel_, tr("長さ"));
  NameDisplay(panelMsg_, tr("メッセージ"));
  NameDisplay(panelRecTimerBox_, tr("録音タイマー"));
  positionSlider_->setAccessibleName(tr("再生位置"));
  positionSlider_->setAccessibleDescription(
      tr("再生位置（秒）。矢印キーで1秒、Home と End で先頭と末尾へ移動します"));
  levelMeter_->setAccessibleName(tr("レベルメーター"));
  levelMeter_->setAccessibleDescription(tr("再生中か録音中の音の大きさ。クリックでクリップ表示を消します"));
  statusBar_->setAccessibleName(tr("ステータスバー"));
  // Qt's own overflow buttons of the menu bar and the toolbars, with their menus: hidden while
  // there is room, but listed to screen readers all the same.
  for (QToolButton* more : findChildren<QToolButton*>()) {
    if (more->objectName().startsWith(QLatin1String("qt_"))) more->setAccessibleName(tr("その他"));
  }
  for (QMenu* more : findChildren<QMenu*>()) {
    if (more->title().isEmpty() && more->accessibleName().isEmpty()) more->setAccessibleName(tr("その他"));
  }
}

void MainWindow::connectCommands() {
  // A command that arrives while another runs (a shortcut, or a menu or toolbar left enabled
  // while a command lets events run) is refused.
  auto on = [this](QAction* a, void (*command)(MainWindow&)) {
    connect(a, &QAction::triggered, this, [this, command] {
      if (!RefusedWhileCommandRuns(*context_)) command(*this);
    });
  };
  on(openAction_, [](MainWindow& f) { onFileOpen(f.context()); });
  on(newAction_, [](MainWindow& f) { onFileNew(f.context()); });
  on(saveAction_, [](MainWindow& f) { onFileSave(f.context()); });
  on(recordStartAction_, [](MainWindow& f) { onOptionRecordStart(f.context()); });
  on(propertiesAction_, [](MainWindow& f) { onFileProperties(f.context()); });
  on(duplicateAction_, [](MainWindow& f) { onFileDuplicate(f.context()); });
  on(exitAction_, [](MainWindow& f) { onFileEnd(f.context()); });
  on(markActions_[1], [](MainWindow& f) { onEditMark(f.context(), 1); });
  on(markActions_[2], [](MainWindow& f) { onEditMark(f.context(), 2); });
  on(markInputAction_, [](MainWindow& f) { onEditMarkDirect(f.context()); });
  on(playFromMark1Action_, [](MainWindow& f) { onEditPlayFromMark1(f.context()); });
  on(playToMark1Action_, [](MainWindow& f) { onEditPlayToMark1(f.context()); });
  on(playFromMark2Action_, [](MainWindow& f) { onEditPlayFromMark2(f.context()); });
  on(playToMark2Action_, [](MainWindow& f) { onEditPlayToMark2(f.context()); });
  connect(transportBar_->playSelectionAction(), &QAction::triggered, this, [this] {
    if (!RefusedWhileCommandRuns(*context_)) onControlPlaySelection(*context_, transportBar_->loopAction()->isChecked());
  });
  connect(transportBar_->loopAction(), &QAction::toggled, this, [this](bool on) { setSelectionPlayLoops(*context_, on); });
  on(undoAction_, [](MainWindow& f) { onEditUndo(f.context()); });
  on(redoAction_, [](MainWindow& f) { onEditRedo(f.context()); });
  on(cutBeforeMark1Action_, [](MainWindow& f) { onEditCutBeforeMark1(f.context()); });
  on(cutAfterMark2Action_, [](MainWindow& f) { onEditCutAfterMark2(f.context()); });
  on(keepBetweenMarksAction_, [](MainWindow& f) { onEditKeepBetweenMarks(f.context()); });
  on(audioFormatAction_, [](MainWindow& f) { onOptionAudioFormat(f.context()); });
  on(devicesAction_, [](MainWindow& f) { onOptionDevices(f.context()); });
  on(recordingControlAction_, [](MainWindow& f) { onOptionLaunchRecordingControl(f.context()); });
  on(soundSystemVersionAction_, [](MainWindow& f) { onOptionShowDllVersion(f.context()); });
  on(helpAction_, [](MainWindow& f) { onHelpView(f.context()); });
  on(aboutAction_, [](MainWindow& f) { onHelpAbout(f.context()); });
  on(clearSettingsAction_, [](MainWindow& f) { onOptionsClearSettings(f.context()); });

  // Check-mark items: the click must not toggle the mark by itself; the command sets it.
  auto onCheckable = [this](QAction* a, auto command) {
    connect(a, &QAction::triggered, this, [this, a, command] {
      a->setChecked(!a->isChecked());
      if (!RefusedWhileCommandRuns(*context_)) command();
    });
  };
  onCheckable(recordTimerAction_, [this] {
    onOptionRecordTimer(*context_);
    scheduledStart_.followStartTime();
  });
  onCheckable(displayIntervalAction_, [this] { onOptionDisplayInterval(*context_); });
  onCheckable(recordIntoExistingAction_, [this] { onOptionRecordIntoExisting(*context_); });
  onCheckable(showFileToolBarAction_, [this] { onOptionsShowRow(*context_, Row::FileToolBar); });
  onCheckable(showMarkToolBarAction_, [this] { onOptionsShowRow(*context_, Row::MarkToolBar); });
  onCheckable(showLevelMeterAction_, [this] { onOptionsShowRow(*context_, Row::LevelMeter); });
  onCheckable(showOverviewAction_, [this] { onOptionsShowRow(*context_, Row::Overview); });
  QAction* snap = findChild<QAction*>(QStringLiteral("mnuOptionSnapMarks"));
  onCheckable(snap, [this, snap] { snap->setChecked(onOptionsSnapToZero(*context_)); });

  for (const NudgeItem& n : kNudgeItems) {
    connect(findChild<QAction*>(QString::fromLatin1(n.name)), &QAction::triggered, this, [this, n] {
      if (RefusedWhileCommandRuns(*context_)) return;
      if (n.mark) onEditNudgeMark(*context_, n.step, n.direction);
      else SeekToPosition(*context_, NudgedPosition(*context_, n.step, n.direction));
    });
  }

  // Label double-clicks go to their own handler.
  for (QLabel* l : {lengthLabel_, positionLabel_, recordableTimeCaption_, diskFreeCaption_}) l->installEventFilter(this);
  // The slider's mouse buttons: the status step must not move it under the pointer.
  positionSlider_->installEventFilter(this);
  // The slider's keys and wheel seek at once; the status step setting its value triggers no action.
  connect(positionSlider_, &QSlider::actionTriggered, this, [this] {
    if (sliderHeld_) return;  // the mouse's release seeks
    positionSlider_->setValue(positionSlider_->sliderPosition());  // the action sets it right after
    onSliderStepped(*context_);
  });
}

void MainWindow::connectCutPreviews() {
  using Cut = OverviewStrip::CutPreview;
  overview_->previewCutOn(cutBeforeMark1Action_, Cut::BeforeMark1);
  overview_->previewCutOn(cutAfterMark2Action_, Cut::AfterMark2);
  overview_->previewCutOn(keepBetweenMarksAction_, Cut::OutsideMarks);
  // The toolbar buttons are actions of their own, known by their keys.
  for (QAction* button : markToolBar_->actions()) {
    // Buttons without data give an empty key, which matches none of the names and gets no preview.
    // A key changed where the toolbar is built has to be changed here too.
    const QString key = button->data().toString();
    if (key == QLatin1String("CutFrontMark1")) overview_->previewCutOn(button, Cut::BeforeMark1);
    if (key == QLatin1String("CutAfterMark2")) overview_->previewCutOn(button, Cut::AfterMark2);
    if (key == QLatin1String("CutSave")) overview_->previewCutOn(button, Cut::OutsideMarks);
  }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == positionSlider_) {
    if (event->type() == QEvent::MouseButtonPress) {
      sliderHeld_ = true;
      onSliderPressed(*context_);
    } else if (event->type() == QEvent::MouseButtonRelease) {
      sliderHeld_ = false;
      onSliderReleased(*context_);
    } else if (event->type() == QEvent::ShortcutOverride && IsSliderKey(*static_cast<QKeyEvent*>(event))) {
      // The focused slider keeps its keys from the transport's Left, Right, Home and End.
      event->accept();
      return true;
    }
    return false;
  }
  if (event->type() == QEvent::MouseButtonDblClick) {
    // The length and position labels answer; the two captions beside the free space do not.
    if (watched == lengthLabel_ || watched == positionLabel_) {
      onLabelDoubleClicked(*context_, watched == lengthLabel_ ? Text::Length : Text::Position);
      return true;
    }
    if (watched == recordableTimeCaption_ || watched == diskFreeCaption_) return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::startUp() {
  RestoreMainWindowPlacement(*context_);
  ::startUp(*context_);
  commandLineStart_.startUpDone();
}

bool MainWindow::mayClose() {
  const CloseDecision decision = ::mayClose(*context_);
  if (decision == CloseDecision::AfterCleanUp) SaveMainWindowPlacement(*context_);
  return decision != CloseDecision::Refused;
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!mayClose()) {
    // An ignored close event leaves the window open and makes close(), and so requestClose(),
    // return false.
    event->ignore();
    return;
  }
  event->accept();
  // Unloading ends the program at once, whatever other windows are open.
  QApplication::quit();
}

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Another font or style gives the rows another least size.
  // The widgets of the window learn of the change in no given order: the sizes are taken once all
  // have.
  if ((event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) && !refitPending_) {
    refitPending_ = true;
    QMetaObject::invokeMethod(this, [this] {
      refitPending_ = false;
      fitRowsToTheirTexts();
    }, Qt::QueuedConnection);
  }
}

void MainWindow::setCommandsEnabled(bool enabled) {
  // The transport bar and the slider stay as they are; setTransportEnabled and setSliderEnabled
  // switch those.
  menuBar()->setEnabled(enabled);
  fileToolBar_->setEnabled(enabled);
  markToolBar_->setEnabled(enabled);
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
    case Text::Length: return lengthLabel_;
    case Text::Position: return positionLabel_;
    case Text::DiskFree: return diskFreeLabel_;
    case Text::RecordableTime: return recordableTimeLabel_;
  }
  return lengthLabel_;
}

void MainWindow::setText(Text which, const QString& text) { ShowNamed(textLabel(which), text); }
QString MainWindow::text(Text which) const { return textLabel(which)->text(); }
void MainWindow::setLevelMeterInput(const QString& caption, const QString& description) {
  levelMeter_->setCaption(caption);
  levelMeter_->setToolTip(description);
  levelMeter_->setAccessibleDescription(description);
}
void MainWindow::setPanelText(Panel which, const QString& text) { ShowNamed(PanelLabel(which, panelMsg_, panelRecTimerBox_), text); }
QString MainWindow::panelText(Panel which) const { return PanelLabel(which, panelMsg_, panelRecTimerBox_)->text(); }
void MainWindow::repaintPanel(Panel which) { PanelLabel(which, panelMsg_, panelRecTimerBox_)->repaint(); }
void MainWindow::setEditStep(EditStep which, const QString& caption, bool enabled) {
  QAction* a = which == EditStep::Undo ? undoAction_ : redoAction_;
  a->setText(caption);
  a->setEnabled(enabled);
}
void MainWindow::setMarkCaption(int mark, const QString& caption) { markActions_.at(mark)->setText(caption); }
QString MainWindow::markCaption(int mark) const { return markActions_.at(mark)->text(); }
void MainWindow::setOptionChecked(Option which, bool checked) {
  OptionItem(which, recordTimerAction_, displayIntervalAction_, recordIntoExistingAction_)->setChecked(checked);
}
bool MainWindow::optionChecked(Option which) const {
  return OptionItem(which, recordTimerAction_, displayIntervalAction_, recordIntoExistingAction_)->isChecked();
}
int MainWindow::sliderValue() const { return positionSlider_->value(); }
void MainWindow::setSliderValue(int seconds) { positionSlider_->setValue(seconds); }
int MainWindow::sliderMaximum() const { return positionSlider_->maximum(); }
void MainWindow::setSliderMaximum(int seconds) { positionSlider_->setMaximum(seconds); }
void MainWindow::setSliderTickInterval(int seconds) {
  positionSlider_->setTickInterval(seconds);
  positionSlider_->setTickPosition(seconds > 0 ? QSlider::TicksBelow : QSlider::NoTicks);
}
bool MainWindow::sliderEnabled() const { return positionSlider_->isEnabled(); }
void MainWindow::setSliderEnabled(bool enabled) { positionSlider_->setEnabled(enabled); }
bool MainWindow::transportEnabled() const { return transportBar_->isEnabled(); }
void MainWindow::setTransportEnabled(bool enabled) { transportBar_->setEnabled(enabled); }

QAction* MainWindow::rowItem(Row which) const {
  switch (which) {
    case Row::FileToolBar: return showFileToolBarAction_;
    case Row::MarkToolBar: return showMarkToolBarAction_;
    case Row::LevelMeter: return showLevelMeterAction_;
    case Row::Overview: return showOverviewAction_;
  }
  return showFileToolBarAction_;
}

QWidget* MainWindow::rowWidget(Row which) const {
  switch (which) {
    case Row::FileToolBar: return fileToolBar_;
    case Row::MarkToolBar: return markToolBar_;
    case Row::LevelMeter: return levelMeter_;
    case Row::Overview: return overview_;
  }
  return fileToolBar_;
}

void MainWindow::setRowShown(Row which, bool shown) {
  rowItem(which)->setChecked(shown);
  QWidget* row = rowWidget(which);
  if (row->isHidden() != shown) return;
  // The window grows or shrinks by the row, keeping what it has over its least height, but for
  // the waveform strip, which took that height: hiding it gives it all back.
  const int over = which == Row::Overview && !shown ? 0 : height() - minimumHeight();
  row->setVisible(shown);
  fitRowsToTheirTexts();
  if (windowState() == Qt::WindowNoState) resize(width(), minimumHeight() + std::max(0, over));
}
bool MainWindow::rowShown(Row which) const { return rowItem(which)->isChecked(); }

WindowGeometry MainWindow::windowGeometry() const {
  // A maximised window is stored as it will show when it is made normal again.
  if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
    const QRect normal = normalGeometry();
    const QMargins frame(geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
                         frameGeometry().right() - geometry().right(), frameGeometry().bottom() - geometry().bottom());
    return {normal.marginsAdded(frame), normal, WorkAreaOf(*this), DotsPerInch(this), QGuiApplication::platformName()};
  }
  return {frameGeometry(), geometry(), WorkAreaOf(*this), DotsPerInch(this), QGuiApplication::platformName()};
}
QSize MainWindow::designSize() const { return minimumSize(); }
void MainWindow::placeWindow(const WindowSpot& spot) {
  resize(spot.size.expandedTo(minimumSize()));
  if (spot.positioned) move(spot.framePosition);
}
void MainWindow::setTitle(const QString& title) { setWindowTitle(title); }
QString MainWindow::title() const { return windowTitle(); }
void MainWindow::processEvents() { QCoreApplication::processEvents(); }
bool MainWindow::requestClose() { return close(); }
