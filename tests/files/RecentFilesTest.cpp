// SPDX-License-Identifier: GPL-3.0-or-later
// ファイル > 最近使ったファイル: what opens and saves put in it, its menu, and opening from it.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <gtest/gtest.h>

#include "files/Duplicate.h"
#include "files/OpenFile.h"
#include "files/RecentFiles.h"
#include "platform/SettingsStore.h"
#include "support/TestSupport.h"
#include "support/WavFixture.h"
#include "ui/MainWindow.h"

namespace {

// Fills the recent files list by loading and duplicating real WAV files, then reads it back in two
// ways: as the menu's items and as the list stored in the settings. Loads go through the open
// command with a queued file choice, so the checks of a normal load apply. The menu helpers emit
// aboutToShow before they look, because whether an entry's file exists is checked as the menu
// shows.
struct Recent : TestWindow {
  Recent() { w().startUp(); }

  // Makes the parent folder too, so a name such as d3/take3.wav works, and returns the full path.
  QString wav(const QString& name) {
    const QString p = path(name);
    QDir().mkpath(QFileInfo(p).absolutePath());
    WriteFixtureWav(p, {}, FixtureData({}, 8));
    return p;
  }
  void load(const QString& file) {
    dialogs.chooseFile(file);
    onFileOpen(w().context());
  }
  // The menu as it is about to show: each item's text, tooltip and whether it is enabled.
  QMenu* shownMenu() {
    QMenu* m = menu(QStringLiteral("mnuFileRecent"));
    emit m->aboutToShow();
    return m;
  }
  // The clear command shares the entries' name prefix, so it is excluded by its full name. The
  // texts keep their number and its & mark, as in "&1 take3.wav".
  QStringList items() {
    QStringList texts;
    for (QAction* a : shownMenu()->actions())
      if (a->objectName().startsWith("mnuFileRecent") && a->objectName() != "mnuFileRecentClear") texts << a->text();
    return texts;
  }
  // Numbers start at 1 for the newest entry; the result is null when there is no such entry.
  QAction* item(int number) { return shownMenu()->findChild<QAction*>(QStringLiteral("mnuFileRecent%1").arg(number)); }
};

TEST(RecentFiles, NewestFirstReopenedMovesToTopAndTheListStopsAtEight) {
  Recent t;
  QStringList files;
  // Both %1 take the same number, so files[0] is d1/take1.wav and files[9] is d10/take10.wav.
  for (int i = 1; i <= 10; ++i) files << t.wav(QStringLiteral("d%1/take%1.wav").arg(i));
  for (int i = 0; i < 3; ++i) t.load(files[i]);
  EXPECT_EQ(t.items(), (QStringList{"&1 take3.wav", "&2 take2.wav", "&3 take1.wav"}));
  EXPECT_EQ(t.item(1)->toolTip(), t.path("d3"));

  // Opened again, also through another name of the same file: one entry, at the top.
  ASSERT_TRUE(QFile::link(files[0], t.path("alias.wav")));
  // The link leads to take1, and the entry that moves up keeps the name take1.wav, not alias.wav.
  t.load(t.path("alias.wav"));
  EXPECT_EQ(t.items(), (QStringList{"&1 take1.wav", "&2 take3.wav", "&3 take2.wav"}));

  // Seven more loads on top of take1, take3, take2 make ten; the limit of eight drops the last
  // two, leaving take10 down to take4 and then take1.
  for (int i = 3; i < 10; ++i) t.load(files[i]);
  const QStringList stored = ReadRecentFiles(t.settings);
  EXPECT_EQ(stored.size(), kMostRecentFiles);
  EXPECT_EQ(stored.first(), files[9]);
  EXPECT_EQ(stored.last(), files[0]) << "the one opened again outlives older ones; take2 and take3 went";
  EXPECT_EQ(t.items().size(), 8);
}

TEST(RecentFiles, MissingFileIsDisabledKeptAndComesBack) {
  Recent t;
  const QString a = t.wav("a.wav"), b = t.wav("b.wav");
  t.load(a);
  t.load(b);
  // Kept so that the same file can be put back after its removal. b was loaded last, so a is item
  // 2.
  const QByteArray bytes = fixture::ReadFile(a);
  ASSERT_TRUE(QFile::remove(a));
  EXPECT_TRUE(t.item(1)->isEnabled());
  EXPECT_FALSE(t.item(2)->isEnabled()) << "greyed while it is not there";
  t.dialogs.answer(MsgResult::Ok);
  t.load(t.path("c.wav"));  // refused: not found
  EXPECT_EQ(ReadRecentFiles(t.settings), (QStringList{b, a})) << "a refused or missing file changes nothing";

  ASSERT_TRUE(fixture::WriteFile(a, bytes));
  EXPECT_TRUE(t.item(2)->isEnabled()) << "checked again as the menu shows";
}

TEST(RecentFiles, ListSurvivesARestartAndClears) {
  Recent t;
  t.load(t.wav("one.wav"));
  t.load(t.wav("two.wav"));
  // Another run reads the same settings file.
  t.window.reset();
  // A second store on the same folder, made after the first window is gone, sees only what was
  // written to the settings file.
  IniSettingsStore again(t.dir.filePath(QStringLiteral("config")));
  EXPECT_EQ(ReadRecentFiles(again), (QStringList{t.path("two.wav"), t.path("one.wav")}));
  t.window = std::make_unique<MainWindow>(t.services, t.state, QStringList{});
  EXPECT_EQ(t.items(), (QStringList{"&1 two.wav", "&2 one.wav"}));

  QAction* clear = t.shownMenu()->findChild<QAction*>(QStringLiteral("mnuFileRecentClear"));
  ASSERT_TRUE(clear && clear->isEnabled());
  clear->trigger();
  EXPECT_TRUE(t.items().isEmpty());
  // This store was opened before the clear, so an empty list here means that the clear reached the
  // shared settings and not just the menu.
  EXPECT_TRUE(ReadRecentFiles(again).isEmpty());
}

TEST(RecentFiles, DuplicateGoesToTheTop) {
  Recent t;
  t.load(t.wav("source.wav"));
  t.dialogs.chooseFile(t.path("copy.wav"));
  onFileDuplicate(t.w().context());
  EXPECT_EQ(ReadRecentFiles(t.settings), (QStringList{t.path("copy.wav"), t.path("source.wav")}));
}

TEST(RecentFiles, ChoosingAnItemLoadsThroughTheLoadsChecks) {
  Recent t;
  const QString good = t.wav("good.wav");
  const QString bad = t.path("bad.wav");
  // The file has to be a valid WAV at first to be loaded and listed. It is overwritten with text
  // later: it still exists, so its entry stays enabled, but the load refuses it.
  ASSERT_TRUE(fixture::WriteFile(bad, fixture::Wav(1, 2, 44100, 16, 400)));
  t.load(bad);
  t.load(good);
  ASSERT_EQ(ReadRecentFiles(t.settings), (QStringList{good, bad}));
  ASSERT_TRUE(fixture::WriteFile(bad, "not a wave file"));

  // The unsaved recording's question comes first; No leaves everything as it is.
  t.document().setUnsaved(true);
  // Empties the record of dialogs, so that the texts checked below count from this step.
  t.dialogs.clear();
  t.dialogs.answer(MsgResult::No);
  t.item(2)->trigger();
  EXPECT_EQ(t.dialogs.texts(), QStringList{"WAVデータが保存されていません。破棄して実行しますか。"});
  EXPECT_EQ(t.document().path(), good);

  // Yes, then the load refuses the file with its message: nothing opens.
  t.dialogs.clear();
  t.dialogs.answer(MsgResult::Yes);
  t.dialogs.answer(MsgResult::Ok);
  t.item(2)->trigger();
  ASSERT_EQ(t.dialogs.texts().size(), 2);
  EXPECT_TRUE(t.dialogs.texts()[1].startsWith("指定のWAVファイルの始めにRIFFチャンクがありません"));
  EXPECT_EQ(t.document().path(), good);
  // Yes alone does not discard the recording: after a refused load it is still marked unsaved.
  EXPECT_TRUE(t.document().isUnsaved());

  // A good file opens and moves to the top.
  t.document().setUnsaved(false);
  ASSERT_TRUE(fixture::WriteFile(bad, fixture::Wav(1, 2, 44100, 16, 400)));
  t.dialogs.clear();
  // Still item 2, because neither the refusal nor the No moved it.
  t.item(2)->trigger();
  EXPECT_EQ(t.document().path(), bad);
  EXPECT_EQ(ReadRecentFiles(t.settings), (QStringList{bad, good}));
}

}  // namespace
