// SPDX-License-Identifier: GPL-3.0-or-later
// Help > ヘルプ: the page beside the program, else in the installed data folder, opened by the
// desktop; a missing page tells where to download it.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include "context/Settings.h"
#include "platform/AudioBackend.h"
#include "platform/PulseAudioBackend.h"
#include "support/TestSupport.h"
#include "tools/Help.h"

namespace {

// The build's information with the two folders the help page is looked for in moved to a test's
// own folders.
class FolderAppInfo final : public AppInfo {
 public:
  FolderAppInfo(QString programFolder, QString dataFolder)
      : program_(std::move(programFolder)), data_(std::move(dataFolder)) {}
  QString ProductName() const override { return build_.ProductName(); }
  QString Title() const override { return build_.Title(); }
  QString FileDescription() const override { return build_.FileDescription(); }
  QString CompanyName() const override { return build_.CompanyName(); }
  QString Comments() const override { return build_.Comments(); }
  int VersionMajor() const override { return build_.VersionMajor(); }
  int VersionMinor() const override { return build_.VersionMinor(); }
  int VersionRevision() const override { return build_.VersionRevision(); }
  QString SupportEmail() const override { return build_.SupportEmail(); }
  QString HelpDownloadUrl() const override { return build_.HelpDownloadUrl(); }
  QString ExeBaseName() const override { return build_.ExeBaseName(); }
  // This folder and the installed data folder are the only answers that differ from the build's.
  QString ProgramFolder() const override { return program_; }
  QString UserDataFolder() const override { return build_.UserDataFolder(); }
  QString InstalledDataFolder() const override { return data_; }

 private:
  BuildAppInfo build_;
  QString program_, data_;
};

// Carries a second Services with app in the place of info, since the one in the base is tied to
// the build's own folders. The window is built on the second; dialogs, desktop and the rest are
// shared, so tests inspect them through the base as usual.
struct HelpWindow : TestServices {
  // The order of the members matters: app goes into helpServices, and helpServices and state go
  // into window. path() already works here because the base with its temporary folder is complete.
  HelpWindow()
      : app(path("bin"), path("share")),
        helpServices{dialogs, settings, files, system, desktop, app, *audio, dialogs, sleepInhibitor, wallClock},
        window(helpServices, state, {}) {
    QDir().mkpath(path("bin"));
    QDir().mkpath(path("share"));
  }
  // Puts an empty file at, for example, bin/help/index.htm under the test's folder and returns its
  // full path, the form in which the desktop records what it opened. The file needs no content, as
  // the recording desktop never reads it.
  QString putPage(const QString& folder, const QString& name = QStringLiteral("index.htm")) {
    QDir().mkpath(path(folder + "/help"));
    QFile page(path(folder + "/help/" + name));
    // An ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(page.open(QIODevice::WriteOnly));
    return page.fileName();
  }
  FolderAppInfo app;
  Services helpServices;
  ProgramState state;
  MainWindow window;
};

}  // namespace

TEST(Help, PageBesideProgramComesFirstAndOpensEachTime) {
  HelpWindow h;
  const QString besideProgram = h.putPage("bin");
  // With a page in both folders, a search that began with the data folder would open this one and
  // fail the test.
  h.putPage("share");
  FindAction(h.window, "mnuHelpView")->trigger();
  FindAction(h.window, "mnuHelpView")->trigger();
  EXPECT_EQ(h.desktop.opened, QStringList({besideProgram, besideProgram}));
  EXPECT_TRUE(h.dialogs.shown().isEmpty());
}

TEST(Help, PageInInstalledDataFolder) {
  HelpWindow h;
  // The program folder exists but has no page, so the search has to go on to the second folder.
  const QString installed = h.putPage("share");
  FindAction(h.window, "mnuHelpView")->trigger();
  EXPECT_EQ(h.desktop.opened, QStringList({installed}));
}

// The page in the language of the program's texts: its translation where one is, else the Japanese.
TEST(Help, PageInTheLanguageOfTheTexts) {
  HelpWindow h;
  // The Japanese page lies in the folder searched first and the English one in the second, so the
  // English cases also show that the language counts for more than the folder.
  const QString japanese = h.putPage("bin");
  const QString english = h.putPage("share", "index.en.htm");
  // The first language in the list that has a page decides: ja-JP before en-US gives the Japanese
  // page although an English one exists. French has none and passes on to en-US; German has none
  // and nothing after it, so it ends at the Japanese page. Region and separator make no difference
  // between en-US and en_GB.
  const struct {
    QStringList languages;
    QString page;
  } cases[] = {
      {{"en-US"}, english},
      {{"en_GB", "ja"}, english},
      {{"ja-JP", "en-US"}, japanese},
      {{"de-DE"}, japanese},
      {{"fr-FR", "en-US"}, english},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindHelpPage(h.app, h.files, c.languages), c.page) << c.languages.join(' ').toStdString();
  }
}

TEST(Help, MissingPageTellsWhereToGetItAndOpensNothing) {
  HelpWindow h;
  QDir().mkpath(h.path("bin/help"));  // the folder alone is not the page
  h.dialogs.answer(MsgResult::Ok);
  FindAction(h.window, "mnuHelpView")->trigger();
  EXPECT_TRUE(h.desktop.opened.isEmpty());
  // Must end the test on a mismatch, because the next line reads the first entry.
  ASSERT_EQ(h.dialogs.shown().size(), 1);
  const MessageBoxSpec& box = h.dialogs.shown()[0].box;
  EXPECT_EQ(box.text, "ヘルプがありません。別途入手してください。\n" + h.info.HelpDownloadUrl());
  // With an empty address the comparison of the text above would still hold, and the user would be
  // told nothing.
  EXPECT_FALSE(h.info.HelpDownloadUrl().isEmpty());
  EXPECT_EQ(box.icon, MsgIcon::Information);
  EXPECT_EQ(box.title, "VOSKET");
}

TEST(Help, PageThatCannotBeOpenedIsReportedWithItsPath) {
  HelpWindow h;
  const QString page = h.putPage("bin");
  // The desktop still records the path but reports failure, which must bring up an error box, not
  // the information box of a missing page.
  h.desktop.openSucceeds = false;
  h.dialogs.answer(MsgResult::Ok);
  FindAction(h.window, "mnuHelpView")->trigger();
  ASSERT_EQ(h.dialogs.shown().size(), 1);
  EXPECT_EQ(h.dialogs.shown()[0].box.text, "ヘルプを表示するプログラムを起動できませんでした。\n" + page);
  EXPECT_EQ(h.dialogs.shown()[0].box.icon, MsgIcon::Error);
}

// Each page names every menu command as the menu shows it in the page's language (without its
// access key) and every toolbar button by its tooltip.
TEST(Help, PagesExplainEveryMenuCommandAndButton) {
  const struct {
    const char* page;
    const char* language;
    QStringList topics;
  } pages[] = {
      {"index.htm", "ja", {"録音タイマー", "表示間隔"}},
      {"index.en.htm", "en", {"Record Timer", "Display Interval"}},
  };
  for (const auto& p : pages) {
    // Adds the page's name to each failure of this round.
    SCOPED_TRACE(p.page);
    // QFINDTESTDATA gives an empty name when it finds nothing, so the open fails and the test ends
    // at the next line.
    QFile file(QFINDTESTDATA(QStringLiteral("../../help/") + QLatin1String(p.page)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(file.readAll());
    // The window takes its texts while it is being built, so the page's language is needed only
    // around its construction. Japanese is put back at once, before the checks, so that later
    // tests start in the language they expect.
    UseLanguages({QLatin1String(p.language)});
    TestWindow t;
    UseLanguages({QStringLiteral("ja")});
    // Strips what the menu shows but the page leaves out: a bracketed access key in ASCII or
    // full-width brackets, a lone ampersand, and three dots at the end. "Name(&N)..." becomes
    // "Name", and "&Open..." becomes "Open".
    static const QRegularExpression accessKey(QStringLiteral("[(（]&.[)）]|&|\\.\\.\\.$"));
    for (QMenu* menu : {FindMenu(t.w(), "mnuFile"), FindMenu(t.w(), "mnuEdit"), FindMenu(t.w(), "mnuControl"),
                        FindMenu(t.w(), "mnuOption"), FindMenu(t.w(), "mnuHelp")}) {
      // Goes through the menu's direct entries. A submenu is checked by its own caption, not by
      // its items.
      for (QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        // The key an item only shows after a tab is checked with the others below.
        const QString caption = a->text().section(QLatin1Char('\t'), 0, 0).remove(accessKey);
        EXPECT_TRUE(page.contains(caption)) << caption.toStdString();
      }
    }
    // Tooltips are compared as they are, with nothing stripped.
    for (QToolBar* bar : {FindToolBar(t.w(), "Toolbar1"), FindToolBar(t.w(), "Toolbar2")}) {
      for (QAction* a : bar->actions()) {
        if (!a->isSeparator()) {
          EXPECT_TRUE(page.contains(a->toolTip())) << a->toolTip().toStdString();
        }
      }
    }
    // The transport's keys.
    for (const char* key : {"Space", "S", "Esc", "R", "Home", "End", "←", "→"})
      EXPECT_TRUE(page.contains(QStringLiteral("<kbd>%1</kbd>").arg(QString::fromUtf8(key)))) << key;
    // The page's own topics are in its language; the file name and the command line switches are
    // the same in both.
    for (const QString& topic : p.topics + QStringList{"vosket.ini", "/PLAY", "/REC", "/CLOSE", "/TIME", "/FRQ", "/BIT",
                                                       "/CH", "vosket /REC"}) {
      EXPECT_TRUE(page.contains(topic)) << topic.toStdString();
    }
  }
}

// The help page and the manual say what the program does with sound: each library it plays and
// records through, by the name its version box gives it, and where the devices are chosen; and the
// page tells every key that the settings file holds.
TEST(Help, PageAndManualNameTheSoundLibrariesTheDeviceChoiceAndTheSettings) {
  QFile pageFile(QFINDTESTDATA("../../help/index.htm")), manualFile(QFINDTESTDATA("../../packaging/vosket.1"));
  QFile englishFile(QFINDTESTDATA("../../help/index.en.htm"));
  ASSERT_TRUE(pageFile.open(QIODevice::ReadOnly));
  ASSERT_TRUE(manualFile.open(QIODevice::ReadOnly));
  ASSERT_TRUE(englishFile.open(QIODevice::ReadOnly));
  const QString page = QString::fromUtf8(pageFile.readAll()), manual = QString::fromUtf8(manualFile.readAll());
  const QString englishPage = QString::fromUtf8(englishFile.readAll());
  TestWindow t;
  // The window is in Japanese, the language every test starts with, so this is the Japanese
  // caption, without its access key and closing dots.
  const QString devices = FindAction(t.w(), "mnuOptionDevices")->text().remove(QRegularExpression(QStringLiteral("\\(&.\\)|\\.\\.\\.$")));
  // The names come from the backends themselves, so a library that is renamed there fails here
  // until the page and the manual follow.
  const QString texts[] = {PulseAudioBackend().library().name, CreatePortAudioBackend()->library().name, devices};
  for (const QString& text : texts) {
    EXPECT_TRUE(page.contains(text)) << "help page: " << text.toStdString();
    EXPECT_TRUE(manual.contains(text)) << "manual: " << text.toStdString();
  }
  // Only the library names are looked for in the English page, since the caption in devices is
  // Japanese.
  for (const QString& library : {PulseAudioBackend().library().name, CreatePortAudioBackend()->library().name})
    EXPECT_TRUE(englishPage.contains(library)) << "English help page: " << library.toStdString();
  using namespace settings;
  // Taken from the program's constants, so a renamed key fails until both pages name it. A new key
  // is checked only once it is added to this list. The last entry is the name of the section that
  // holds the main window's placement.
  for (const QString& key : {kFrequency, kBitsPerSample, kChannel, kFormatTag, kInterval, kRecTimer, kRecStart, kDir,
                             kInputDevice, kInputHostApi, kOutputDevice, kOutputHostApi, kShowLevelMeter, kShowOverview,
                             kSnapMarks, kSavedLostTakes,
                             kPreRecord, kPreRecordSeconds, kTriggerRecord, kTriggerLevel, kTriggerPause, kTriggerPauseSeconds,
                             PlacementSection(QStringLiteral("frmMain"))}) {
    EXPECT_TRUE(page.contains(key)) << key.toStdString();
    EXPECT_TRUE(englishPage.contains(key)) << "English help page: " << key.toStdString();
  }
}
