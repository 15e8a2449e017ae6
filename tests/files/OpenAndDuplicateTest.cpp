// SPDX-License-Identifier: GPL-3.0-or-later
// File > 読み込み and File > ファイルの複製 without a running device.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QSlider>
#include <gtest/gtest.h>

#include "files/Duplicate.h"
#include "files/OpenFile.h"
#include "transport/Transport.h"
#include "support/TestSupport.h"
#include "support/WavFixture.h"

namespace {

// Runs the load and duplicate commands with nothing playing, and checks which questions come
// first, what the file dialog is asked for and what the window and document hold afterwards. Each
// test queues its answers, calls the handler and reads back the dialogs that were recorded. Where
// only a current file is needed, its path is set on the document without opening it, so that file
// may hold arbitrary bytes or not exist at all.
const QString kUnsavedQuestion = QStringLiteral("WAVデータが保存されていません。破棄して実行しますか。");

// The assertion returns from this helper only: after a failed open the test is marked as failed,
// but its remaining lines still run.
void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// A file that cannot be opened reads as empty, so a comparison with expected bytes fails for a
// missing copy as well as for a wrong one.
QByteArray ReadFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Started : TestWindow {
  Started() { w().startUp(); }
};

TEST(LoadCommand, AsksWithTheSharedDialogAndLoadsTheChoice) {
  Started t;
  // A known starting folder, so that the dialog's initialDir can be compared; the load then moves
  // InitDir on to the folder of the chosen file, music.
  t.w().context().fileDialog.InitDir = t.dir.path();
  ASSERT_TRUE(QDir(t.dir.path()).mkpath("music"));
  WriteFixtureWav(t.path("music/song.wav"), {}, FixtureData({}, 8));
  t.dialogs.chooseFile(t.path("music/song.wav"));
  onFileOpen(t.w().context());
  ASSERT_EQ(t.dialogs.fileDialogs().size(), 1);
  const FileDialogSpec& spec = t.dialogs.fileDialogs()[0];
  EXPECT_EQ(spec.title, QStringLiteral("WAVﾌｧｲﾙを開く"));
  EXPECT_EQ(spec.filter, QStringLiteral("ｳｴｰﾌﾞﾌｧｲﾙ(*.WAV)|*.WAV"));
  EXPECT_EQ(spec.defaultExt, QStringLiteral(".WAV"));
  EXPECT_EQ(spec.initialDir, t.dir.path());
  EXPECT_TRUE(spec.folderMustExist);
  EXPECT_FALSE(spec.confirmOverwrite);
  EXPECT_EQ(t.document().path(), t.path("music/song.wav"));
  EXPECT_EQ(t.w().context().fileDialog.InitDir, t.path("music"));

  // The dialog proposes the name it last held.
  t.dialogs.cancelFileDialog();
  onFileOpen(t.w().context());
  // The record of file dialogs grows with each call, so the cancelled one is at index 1.
  EXPECT_EQ(t.dialogs.fileDialogs()[1].fileName, t.path("music/song.wav"));
  EXPECT_EQ(t.document().path(), t.path("music/song.wav"));
  EXPECT_TRUE(t.dialogs.shown().isEmpty()) << "a cancel is silent";
}

TEST(LoadCommand, NoToTheUnsavedQuestionOpensNoDialog) {
  Started t;
  // take.wav is never written: the path and the unsaved flag alone are enough to raise the
  // question, and No has to stop the command before it needs a file.
  t.document().setPath(t.path("take.wav"));
  t.document().setUnsaved(true);
  t.dialogs.answer(MsgResult::No);
  onFileOpen(t.w().context());
  EXPECT_EQ(t.dialogs.texts(), QStringList{kUnsavedQuestion});
  EXPECT_TRUE(t.dialogs.fileDialogs().isEmpty());
  EXPECT_EQ(t.document().path(), t.path("take.wav"));
  EXPECT_TRUE(t.document().isUnsaved());
}

// Starts with a source that is plain text and not a readable WAV file, which is enough for a
// duplicate that is checked byte for byte. Its path is set on the document directly.
struct DuplicateFixture : Started {
  DuplicateFixture() {
    WriteFile(path("source.wav"), QByteArray("RIFF-source-bytes"));
    document().setPath(path("source.wav"));
  }
  // The control still names the source; no copy has been opened.
  void ExpectStillOnSource() {
    EXPECT_EQ(w().context().document.path(), path("source.wav"));
    EXPECT_EQ(document().path(), path("source.wav"));
  }
};

TEST(DuplicateCommand, CopiesAndWorksOnTheCopy) {
  DuplicateFixture t;
  // The target exists already with other contents, so the test also covers replacing a file, not
  // just creating one.
  WriteFile(t.path("copy.wav"), QByteArray("older contents"));
  // Record enabling, the option and the slider are set to the opposite of what is expected at the
  // end, so those checks can only pass if the duplicate resets them.
  t.w().context().transport.setRecordEnabled(true);
  t.w().setOptionChecked(MainView::Option::RecordIntoExisting, true);
  FindSlider(t.w())->setEnabled(false);
  t.document().setMark(2, Mark(0));
  t.dialogs.chooseFile(t.path("copy.wav"));
  onFileDuplicate(t.w().context());
  EXPECT_EQ(t.document().mark(2), Mark(0));  // the copy has the same sound: the marks stay

  ASSERT_EQ(t.dialogs.fileDialogs().size(), 1);
  const FileDialogSpec& spec = t.dialogs.fileDialogs()[0];
  EXPECT_EQ(spec.title, QStringLiteral("ファイルの複製"));
  EXPECT_TRUE(spec.confirmOverwrite);
  EXPECT_EQ(spec.filter, QStringLiteral("ｳｴｰﾌﾞﾌｧｲﾙ(*.WAV)|*.WAV"));
  EXPECT_EQ(ReadFile(t.path("copy.wav")), QByteArray("RIFF-source-bytes"));
  EXPECT_EQ(ReadFile(t.path("source.wav")), QByteArray("RIFF-source-bytes"));
  EXPECT_EQ(t.w().context().document.path(), t.path("copy.wav"));
  EXPECT_EQ(t.w().windowTitle(), t.path("copy.wav") + QStringLiteral(" - Vosket"));
  EXPECT_EQ(t.document().path(), t.path("copy.wav"));
  EXPECT_EQ(t.w().panelText(MainView::Panel::Message), t.path("copy.wav"));
  EXPECT_FALSE(t.w().context().transport.recordEnabled());
  EXPECT_FALSE(t.w().optionChecked(MainView::Option::RecordIntoExisting));
  EXPECT_TRUE(FindSlider(t.w())->isEnabled());
  EXPECT_EQ(t.w().context().fileDialog.InitDir, t.dir.path());
  EXPECT_TRUE(t.dialogs.shown().isEmpty());
}

TEST(DuplicateCommand, AFailedCopySaysSoAndStaysOnTheSource) {
  const struct {
    const char* what;
    const char* target;
    const char* message;
  } cases[] = {
      {"source as its own target", "source.wav", "複製元と同じファイルには複製できません。"},
      {"target folder missing", "no/such/folder/copy.wav", "ファイルの複製ができませんでした。"},
  };
  // Each case gets a fresh window and source, so the count of one dialog and the source's bytes
  // owe nothing to the case before. Only the start of the message is compared, which leaves room
  // for details after it.
  for (const auto& c : cases) {
    DuplicateFixture t;
    t.dialogs.chooseFile(t.path(c.target));
    t.dialogs.answer(MsgResult::Ok);
    onFileDuplicate(t.w().context());
    ASSERT_EQ(t.dialogs.shown().size(), 1) << c.what;
    EXPECT_TRUE(t.dialogs.shown()[0].box.text.startsWith(QString::fromUtf8(c.message))) << c.what;
    EXPECT_EQ(t.dialogs.shown()[0].box.icon, MsgIcon::Error) << c.what;
    EXPECT_EQ(ReadFile(t.path("source.wav")), QByteArray("RIFF-source-bytes")) << c.what;
    // A failed copy must not leave the document naming a target that was never made.
    t.ExpectStillOnSource();
  }
}

TEST(DuplicateCommand, NothingOpenAndUnsavedRecordingAreCheckedBeforeTheDialog) {
  // No path is set here, so the command has nothing to copy and says so; the second window below
  // has a path and reaches the unsaved question instead.
  Started none;
  none.dialogs.answer(MsgResult::Ok);
  onFileDuplicate(none.w().context());
  EXPECT_EQ(none.dialogs.texts(), QStringList{QStringLiteral("複製するファイルが開かれていません。")});
  EXPECT_TRUE(none.dialogs.fileDialogs().isEmpty());

  DuplicateFixture t;
  t.document().setUnsaved(true);
  t.dialogs.answer(MsgResult::No);
  onFileDuplicate(t.w().context());
  EXPECT_EQ(t.dialogs.texts(), QStringList{kUnsavedQuestion});
  EXPECT_TRUE(t.dialogs.fileDialogs().isEmpty());
  // No keeps both the source and its unsaved flag, so the recording can still be saved afterwards.
  t.ExpectStillOnSource();
  EXPECT_TRUE(t.document().isUnsaved());
}

}  // namespace
