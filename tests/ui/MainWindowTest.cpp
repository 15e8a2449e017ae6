// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's start-up, close request, clear-settings command and menus.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "context/ErrorTexts.h"
#include "context/Settings.h"
#include "support/WavFixture.h"
#include "engine/DeviceMode.h"
#include "transport/Transport.h"
#include "ui/DisplayIntervalDialog.h"
#include "support/TestSupport.h"

namespace {
// Drives the main window through its menu actions and close requests, then checks what that leaves
// in the program state, the settings store and the list of dialogs shown. Each TestWindow carries
// its own settings, state and dialog script, so a startup test seeds the settings, calls startUp
// and compares. Tests of commands that ask something queue the answer first, because the dialog
// opens inside the trigger or close call. Two fixtures prepare the close tests: one leaves a file
// behind in the temporary folder, the other loads a recording into the transport. Settings are
// read back with "<absent>" as the fallback, which tells a missing key from a stored value.
QString setting(TestWindow& t, const QString& section, const QString& key) {
  return t.settings.GetSetting("Vosket", section, key, "<absent>");
}
}  // namespace

// Nothing is stored beforehand, so every value checked here is a default that startUp puts in
// place by itself.
TEST(MainWindowStartup, FirstRunDefaults) {
  TestWindow t;
  t.w().startUp();
  const ProgramState& s = t.state;
  EXPECT_EQ(s.Frequency, 44100);
  EXPECT_EQ(s.BitsPerSample, 16);
  EXPECT_EQ(s.Channels, 2);
  EXPECT_EQ(s.Interval, 100);
  EXPECT_EQ(s.RecTimer, 0);
  EXPECT_EQ(s.FormatTag, 1);
  EXPECT_EQ(s.RecordIntoExisting, 0);
  EXPECT_EQ(s.StatusCycleLength, 5);
  // The folder and the amount of free space depend on the machine, so just their presence and the
  // unit are checked.
  EXPECT_FALSE(s.TempDrive.isEmpty());
  EXPECT_TRUE(FindLabel(t.w(), "lblDiskFree")->text().endsWith(" MB"));
  EXPECT_EQ(t.w().windowTitle(), "VOSKET");
  EXPECT_EQ(t.w().context().fileDialog.Filter, "ｳｴｰﾌﾞﾌｧｲﾙ(*.WAV)|*.WAV");
  EXPECT_EQ(t.w().context().fileDialog.DefaultExt, ".WAV");
  EXPECT_TRUE(t.w().context().fileDialog.CancelError);
  // The checks follow the values above: an interval of 100 ticks its item, a timer of 0 leaves its
  // item unticked.
  EXPECT_TRUE(FindAction(t.w(), "mnuOptionSettingInterval")->isChecked());
  EXPECT_FALSE(FindAction(t.w(), "mnuOptionSettingRecoadTimer")->isChecked());
  EXPECT_FALSE(t.document().isUnsaved());
  EXPECT_TRUE(t.dialogs.shown().isEmpty());
}

TEST(MainWindowStartup, StoredSettingsAndTheirDefaults) {
  // The inputs are text, as the store holds them, which lets a row carry something that is no
  // number at all, such as "fast".
  const struct {
    const char *frequency, *bits, *channel, *interval, *timer;
    int32_t eFrequency, eBits, eChannels, eInterval, eTimer;
  } cases[] = {
      {"22050", "8", "1", "250", "5000", 22050, 8, 1, 250, 5000},
      {"0", "0", "0", "0", "0", 44100, 16, 2, 100, 0},             // a stored 0 gives the default
      {"fast", "16.5", "-1", "99999999", "-20", 44100, 16, 2, 100, 0},  // not whole numbers in range
  };
  for (const auto& c : cases) {
    TestWindow t;
    // The settings must be in place before startUp, the call that reads them. "BitsPerSecond"
    // holds the sample size in bits, and "INTERVAL" here is the setting stored as "Interval"
    // elsewhere: the case of a key does not matter.
    t.settings.SaveSetting("Vosket", "Vosket", "frequency", c.frequency);
    t.settings.SaveSetting("Vosket", "Vosket", "BitsPerSecond", c.bits);
    t.settings.SaveSetting("Vosket", "Vosket", "Channel", c.channel);
    t.settings.SaveSetting("Vosket", "Vosket", "INTERVAL", c.interval);
    t.settings.SaveSetting("Vosket", "Vosket", "RecTimer", c.timer);
    t.w().startUp();
    EXPECT_EQ(t.state.Frequency, c.eFrequency) << c.frequency;
    EXPECT_EQ(t.state.BitsPerSample, c.eBits) << c.bits;
    EXPECT_EQ(t.state.Channels, c.eChannels) << c.channel;
    EXPECT_EQ(t.state.Interval, c.eInterval) << c.interval;
    EXPECT_EQ(t.state.RecTimer, c.eTimer) << c.timer;
    // The timer item is ticked for any timer but 0, so 5000 ticks it, while "-20" falls back to 0
    // and leaves it clear. The interval item is ticked in all the rows.
    EXPECT_EQ(FindAction(t.w(), "mnuOptionSettingRecoadTimer")->isChecked(), c.eTimer != 0);
    EXPECT_TRUE(FindAction(t.w(), "mnuOptionSettingInterval")->isChecked());
  }
}

// The sample coding is stored beside the bits; a settings file from before it was (no
// "FormatTag") reads as PCM, and so does float stored with bits it cannot have. /B overrides it.
TEST(MainWindowStartup, StoredFormatTagComesWithItsBits) {
  // Tag 1 is PCM and 3 is float. Float is kept with 32 bits but turns into PCM with 16, and the
  // unknown tag 2 with 32 bits becomes PCM while the bits stay. On the command line, "24" replaces
  // a stored 32-bit float by 24-bit PCM, and "32F" sets both bits and tag over a stored 16-bit
  // PCM.
  const struct {
    const char *bits, *tag;
    QStringList args;
    int16_t eBits, eTag;
  } cases[] = {
      {"16", nullptr, {}, 16, 1}, {"32", "3", {}, 32, 3}, {"24", "1", {}, 24, 1},
      {"16", "3", {}, 16, 1},     {"32", "2", {}, 32, 1},
      {"32", "3", {"/REC", "/B", "24", "x.wav"}, 24, 1}, {"16", "1", {"/REC", "/B", "32F", "x.wav"}, 32, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bits << " " << (c.tag ? c.tag : "(none)") << " " << c.args.join(' ').toStdString());
    TestWindow t(c.args);
    t.settings.SaveSetting("Vosket", "Vosket", "BitsPerSecond", c.bits);
    // A null tag leaves the key unwritten, which is different from storing an empty text and
    // stands for the older settings file.
    if (c.tag) t.settings.SaveSetting("Vosket", "Vosket", "FormatTag", c.tag);
    t.w().startUp();
    EXPECT_EQ(t.state.BitsPerSample, c.eBits);
    EXPECT_EQ(t.state.FormatTag, c.eTag);
  }
}

TEST(MainWindowStartup, IntervalStoredByTheDialogComesBackAtTheNextStart) {
  // The dialog caps only texts that round to more than 65 s, so it stores up to 65.5 s.
  for (const char* typed : {"0.25", "65", "65.001", "65.4", "65.499", "65.4999999999"}) {
    TestWindow before;
    before.w().startUp();
    // The handler has to be registered before the action is triggered, since the dialog runs
    // modally within trigger. It plays the user's part and hands back the dialog's result; the
    // cast to a reference throws if some other dialog comes up.
    before.dialogs.handleModal([typed](QDialog& dlg) {
      auto& d = dynamic_cast<DisplayIntervalDialog&>(dlg);
      d.secondsEdit->setText(QString::fromUtf8(typed));
      d.okButton->click();
      return d.result();
    });
    FindAction(before.w(), "mnuOptionSettingInterval")->trigger();
    const QString stored = setting(before, "Vosket", "Interval");
    // Stops here on a mismatch, because the second start below would otherwise be fed a wrong or
    // missing value.
    ASSERT_EQ(stored, QString::number(before.state.Interval)) << typed;

    TestWindow next;
    // The second window has a settings store of its own, so the value is carried over by hand. A
    // stored interval that the reader held to be out of range would come back as the default 100
    // instead, which is how a dialog limit above the reader's limit would show.
    next.settings.SaveSetting("Vosket", "Vosket", "Interval", stored);
    next.w().startUp();
    EXPECT_EQ(next.state.Interval, before.state.Interval) << typed;
  }
}

TEST(MainWindowStartup, InitialFolderFromTheStoredDir) {
  QTemporaryDir music;
  // The file must really exist on disk, so that its row fails for being no folder rather than for
  // being missing.
  QFile file(music.filePath("a.wav"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  const struct { QString stored; QString expected; } cases[] = {
      {music.path(), music.path()},
      {music.filePath("a.wav"), QString()},      // a file is no folder
      {music.filePath("gone"), QString()},       // a folder that no longer exists
  };
  for (const auto& c : cases) {
    TestWindow t;
    t.settings.SaveSetting("Vosket", "Vosket", "Dir", c.stored);  // written as "Dir", read as "DIR"
    t.w().startUp();
    EXPECT_EQ(t.w().context().fileDialog.InitDir, c.expected) << c.stored.toStdString();
  }
}

class CloseRequest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Start-up runs before the leftover file is made, so if the file is gone later, the close
    // removed it.
    t.w().startUp();
    leftover_ = t.dir.filePath(t.info.ExeBaseName() + ".WAV");
    QFile f(leftover_);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
  }
  TestWindow t;
  // Declared after the window because it is built from the window's folder; members are
  // initialised in order of declaration.
  ScopedTmpFolder tmp_{t.dir.path()};
  QString leftover_;
};

TEST_F(CloseRequest, NothingUnsavedClosesCleansUpAndStoresThePlacement) {
  EXPECT_TRUE(t.w().close());
  EXPECT_FALSE(QFile::exists(leftover_));
  // The section name is spelt this way in the store; a lookup under any other spelling would find
  // "<absent>".
  EXPECT_NE(setting(t, "frmMainPossition", "Width"), "<absent>");
  EXPECT_NE(setting(t, "frmMainPossition", "Top"), "<absent>");
  EXPECT_TRUE(t.dialogs.shown().isEmpty());
}

TEST_F(CloseRequest, UnsavedRecordingAsksSaveDiscardOrCancel) {
  t.document().setUnsaved(true);
  // Cancel (Enter and Esc give it) keeps the window open and asks again next time.
  t.dialogs.answer(MsgResult::Cancel);
  EXPECT_FALSE(t.w().close());
  // An assertion that ends the test, as the next line indexes the first entry of the list.
  ASSERT_EQ(t.dialogs.shown().size(), 1);
  const MessageBoxSpec& box = t.dialogs.shown()[0].box;
  EXPECT_EQ(box.text, "WAVデータが保存されていません。保存して終了しますか。");
  EXPECT_EQ(box.title, "VOSKET");
  EXPECT_EQ(box.icon, MsgIcon::Question);
  EXPECT_EQ(box.buttons, MsgButtons::SaveDiscardCancel);
  EXPECT_EQ(box.defaultButton, MsgResult::Cancel);
  EXPECT_TRUE(t.document().isUnsaved());

  // Discard closes at once: no clean-up, no placement written.
  t.dialogs.answer(MsgResult::Discard);
  EXPECT_TRUE(t.w().close());
  EXPECT_TRUE(QFile::exists(leftover_));
  // This also covers the cancelled attempt above: had that one written the placement, the key
  // would be there now.
  EXPECT_EQ(setting(t, "frmMainPossition", "Top"), "<absent>");
}

TEST(ClearSettings, CancelKeepsEverythingOkDeletesAndEndsAtOnce) {
  TestWindow t;
  t.w().startUp();
  // Stored after startUp, so these values serve as markers in the store and do not affect the
  // running window.
  t.settings.SaveSetting("Vosket", "Vosket", "Interval", "300");
  t.settings.SaveSetting("Vosket", "frmMainPossition", "Top", "15");
  // The window has to be visible first, since its disappearance is what shows that the command
  // ended the program.
  t.w().show();

  t.dialogs.answer(MsgResult::Cancel);
  FindAction(t.w(), "mnuOptionClearRegistrySetting")->trigger();
  ASSERT_EQ(t.dialogs.shown().size(), 1);
  const MessageBoxSpec& box = t.dialogs.shown()[0].box;
  EXPECT_EQ(box.title, "Vosketのレジストリ設定クリア");
  EXPECT_EQ(box.text, "Vosketのレジストリ設定をクリアします\n"
                      "編集中のファイルは保存されません。保存後に実行してください。\n"
                      "クリア後はソフトウエアを即座に終了させます。");
  EXPECT_EQ(box.icon, MsgIcon::Warning);
  EXPECT_EQ(box.buttons, MsgButtons::OkCancel);
  EXPECT_TRUE(t.w().isVisible());
  EXPECT_EQ(setting(t, "Vosket", "Interval"), "300");

  t.document().setUnsaved(true);  // not asked about: the command ends the program without questions
  t.dialogs.answer(MsgResult::Ok);
  FindAction(t.w(), "mnuOptionClearRegistrySetting")->trigger();
  EXPECT_FALSE(t.w().isVisible());
  // Two boxes in all, one for each run of the command, so the unsaved recording raised no question
  // of its own.
  EXPECT_EQ(t.dialogs.shown().size(), 2);
  EXPECT_EQ(setting(t, "Vosket", "Interval"), "<absent>");
  EXPECT_EQ(setting(t, "frmMainPossition", "Top"), "<absent>");  // not written again on the way out

  // The next start is a first run.
  TestWindow next;
  next.w().startUp();
  EXPECT_EQ(next.state.Interval, 100);
}

TEST(MainWindowMenus, CaptionsShortcutsAndDesignChecks) {
  // The window is not started up here: captions, shortcuts and ticks are those it is built with.
  TestWindow t;
  QStringList captions;
  for (QAction* top : t.w().menuBar()->actions()) {
    captions << top->text();
    // Each menu's caption comes first, then its items in order, with "-" for a separator, so a
    // moved item fails as well as a renamed one.
    for (QAction* a : top->menu()->actions()) captions << (a->isSeparator() ? "-" : a->text());
  }
  const QStringList expected = {
      "ファイル(&F)", "読み込み(&L)...", "新規(&N)", "保管(&S)", "最近使ったファイル(&R)", "-", "プロパティ(&I)...", "-",
      "ファイルの複製(&C)...", "終了(&E)",
      "編集(&E)", "元に戻す", "やり直し", "-", "マーク&1", "マーク&2", "マーク直接入力(&D)", "-", "マーク1から再生",
      "マーク1直前からマーク1まで再生", "マーク2から再生", "マーク2直前からマークﾏｰｸ2まで再生", "-",
      "マーク1以前をｶｯﾄ(&F)", "マーク2以後をｶｯﾄ(&R)", "マーク1以前とマーク2以後をｶｯﾄ(&G)", "-",
      "位置を動かす(&P)", "マークを動かす(&M)",
      "操作(&P)", "再生(&P)\tSpace", "一時停止(&A)\tSpace", "停止(&S)", "録音(&R)", "-", "先頭へ(&H)", "末尾へ(&E)",
      "戻る(&B)", "進む(&F)", "-", "マーク1からマーク2まで再生(&M)", "繰り返し再生(&L)",
      "オプション(&O)", "オーディオプロパティ（&P）...", "入出力デバイス(&I)...", "レコーディングコントロール(&R)", "-",
      "録音タイマー(&T)...", "録音の開始(&S)...", "表示間隔設定(&D)...", "既存ファイルにも録音する",
      "マークをゼロクロスに合わせる(&Z)", "-", "WINMM.DLLのバージョン...", "-", "ツールバー1の表示", "ツールバー2の表示", "レベルメーターの表示", "波形の表示(&W)", "-",
      "レジストリ設定のクリア",
      "ヘルプ(&H)", "ヘルプ(&H)", "VOSKETについて(&A)...",
  };
  EXPECT_EQ(captions, expected);
  // Within the menu bar and within each menu, an access key picks one item only.
  const auto expectUniqueAccessKeys = [](const QList<QAction*>& items, const QString& where) {
    QStringList keys;
    for (QAction* a : items) {
      // Takes the character after the first ampersand, in upper case so that "&s" and "&S" count
      // as the same key. Captions without one, separators among them, add nothing.
      const qsizetype amp = a->text().indexOf(QLatin1Char('&'));
      if (amp >= 0 && amp + 1 < a->text().size()) keys << a->text().mid(amp + 1, 1).toUpper();
    }
    // removeDuplicates returns how many entries it removed, so 0 means no key occurs twice. The
    // check is made per menu: E may stand for both the Edit menu in the bar and the End item
    // inside the File menu.
    EXPECT_EQ(keys.removeDuplicates(), 0) << where.toStdString();
  };
  expectUniqueAccessKeys(t.w().menuBar()->actions(), QStringLiteral("menu bar"));
  for (QAction* top : t.w().menuBar()->actions()) expectUniqueAccessKeys(top->menu()->actions(), top->text());
  EXPECT_EQ(FindAction(t.w(), "mnuFileSave")->shortcut(), QKeySequence("Ctrl+S"));
  EXPECT_EQ(FindAction(t.w(), "mnuEditMarkDirect")->shortcut(), QKeySequence("Ctrl+D"));
  // Comparing the whole list also catches an extra binding or a changed order, which shortcut()
  // alone would hide, as it gives the first one.
  EXPECT_EQ(FindAction(t.w(), "mnuEditUndo")->shortcuts(), QList<QKeySequence>({QKeySequence("Ctrl+Z")}));
  EXPECT_EQ(FindAction(t.w(), "mnuEditRedo")->shortcuts(),
            QList<QKeySequence>({QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")}));
  // The transport's keys, none of them a menu shortcut above.
  const QList<std::pair<const char*, QList<QKeySequence>>> keys = {
      {"mnuControlStop", {QKeySequence("S"), QKeySequence("Esc")}}, {"mnuControlRecord", {QKeySequence("R")}},
      {"mnuControlPrevious", {QKeySequence("Home")}}, {"mnuControlNext", {QKeySequence("End")}},
      {"mnuControlBack", {QKeySequence("Left")}}, {"mnuControlStep", {QKeySequence("Right")}},
      {"actPlayPause", {QKeySequence("Space")}}, {"mnuControlPlaySelection", {QKeySequence("P")}},
      {"mnuControlLoop", {QKeySequence("L")}}};
  // Space belongs to actPlayPause alone. The "\tSpace" in the captions of play and pause is text
  // that Qt draws in the shortcut column and binds no key.
  for (const auto& [name, sequences] : keys) EXPECT_EQ(FindAction(t.w(), name)->shortcuts(), sequences) << name;
  QStringList checked;
  for (QAction* top : t.w().menuBar()->actions())
    for (QAction* a : top->menu()->actions())
      if (a->isChecked()) checked << a->objectName();
  EXPECT_EQ(checked, QStringList({"mnuOptionSettingInterval", "mnuOptionShowToolBar1", "mnuOptionShowToolBar2",
                                    "mnuOptionShowLevelMeter", "mnuOptionShowOverview"}));
}

// Closing and File > End while the device plays or records.
class BusyDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    t.w().startUp();
    WavFixture format{8000, 16, 1};
    WriteFixtureWav(t.path("a.wav"), format, FixtureData(format, 16000));
    Transport& control = t.w().context().transport;
    control.open(t.path("a.wav"));
  }
  void start(bool recording) {
    Transport& control = t.w().context().transport;
    // Recording is enabled for playback too, so the two busy states differ just in the command
    // given.
    control.setRecordEnabled(true);
    if (recording) control.record();
    else control.play();
    // A failed assertion returns from this helper but not from the test that called it, so the
    // test's own checks still run.
    ASSERT_EQ(control.error(), DeviceError::None) << ErrorMessage(control).toStdString();
  }
  TestWindow t;
};

TEST_F(BusyDevice, CloseWhileRecordingIsRefusedAndTheRecordingGoesOn) {
  start(/*recording=*/true);
  t.dialogs.answer(MsgResult::Ok);
  EXPECT_FALSE(t.w().close());
  // A single box means that the refusal came alone, without the question about saving.
  ASSERT_EQ(t.dialogs.shown().size(), 1);
  EXPECT_EQ(t.dialogs.shown()[0].box.text, "動作中です。停止させてから終了させてください。");
  EXPECT_EQ(t.dialogs.shown()[0].box.icon, MsgIcon::Warning);
  EXPECT_EQ(t.w().context().transport.mode(), mode::kRecording);
}

TEST_F(BusyDevice, EndWhilePlayingIsRefusedButTheCloseBoxCloses) {
  start(/*recording=*/false);
  t.w().show();
  t.dialogs.answer(MsgResult::Ok);
  // File > End has the stricter rule: it refuses during playback, where a plain close goes
  // through.
  FindAction(t.w(), "mnuFileEnd")->trigger();
  ASSERT_EQ(t.dialogs.shown().size(), 1);
  EXPECT_EQ(t.dialogs.shown()[0].box.text, "動作中ですので操作できません。");
  EXPECT_EQ(t.dialogs.shown()[0].box.icon, MsgIcon::Warning);
  EXPECT_TRUE(t.w().isVisible());
  EXPECT_EQ(t.w().context().transport.mode(), mode::kPlaying);

  EXPECT_TRUE(t.w().close());  // playing does not keep the window open
  // The close shut the device down as well, and the unchanged count of boxes below shows that it
  // did so without asking.
  EXPECT_EQ(t.w().context().transport.mode(), mode::kNotReady);
  EXPECT_EQ(t.dialogs.shown().size(), 1);
}
