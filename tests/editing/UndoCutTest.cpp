// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo of the cuts: each step puts the file on disk back byte for byte, with the marks as
// they were; what undo keeps is removed when the file goes, and after a killed program at the next
// start; a file changed by another program is not undone; a disk without room for the undo data
// still gets its cut.
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include "CutWindow.h"
#include "app/StartUp.h"
#include "editing/UndoCut.h"
#include "engine/KeptVersion.h"
#include "files/WavLoader.h"
#include "support/FileSizeLimit.h"
#include "support/RecordWindow.h"

namespace {
const WavFixture kFormat{8000, 8, 1};
constexpr qint64 kFrames = 7200;  // 900 ms

// The program's hidden files in a folder: what undo keeps there.
QStringList HiddenFiles(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System).filter(QRegularExpression(QStringLiteral("^\\.")));
}

struct UndoWindow : CutWindow {
  UndoWindow() { qputenv("XDG_STATE_HOME", QFile::encodeName(path(QStringLiteral("state")))); }
  void marks(std::optional<qint64> mark1, std::optional<qint64> mark2) {
    Document& d = window->context().document;
    d.setMark(1, mark1 ? Mark(*mark1) : Mark());
    d.setMark(2, mark2 ? Mark(*mark2) : Mark());
  }
  std::array<Mark, 2> marks() { return {window->context().document.mark(1), window->context().document.mark(2)}; }
  QString caption(const char* item) { return action(QString::fromLatin1(item))->text(); }
  bool enabled(const char* item) { return action(QString::fromLatin1(item))->isEnabled(); }
};

// What the window shows of one state of the file: its bytes and the marks.
struct Snapshot {
  QByteArray bytes;
  std::array<Mark, 2> marks;
};
Snapshot Take(UndoWindow& t) { return {fixture::ReadFile(t.file), t.marks()}; }
}  // namespace

TEST(UndoCut, EachCutIsUndoneAndRedoneByteForByteWithItsMarks) {
  UndoWindow t;
  t.open(kFormat, kFrames);
  EXPECT_FALSE(t.enabled("mnuEditUndo"));
  EXPECT_FALSE(t.enabled("mnuEditRedo"));
  std::vector<Snapshot> states{Take(t)};
  // Three cuts, one of each, each with marks left behind for the next.
  t.marks(800, 6400);
  t.run(Cut::Front);  // mark 2 moves with its sound to 5600
  EXPECT_EQ(t.caption("mnuEditUndo"), QStringLiteral("元に戻す: マーク1より前をカット"));
  states.push_back(Take(t));
  t.marks(400, 5000);
  t.run(Cut::After);
  EXPECT_EQ(t.caption("mnuEditUndo"), QStringLiteral("元に戻す: マーク2より後をカット"));
  states.push_back(Take(t));
  t.marks(1000, 3000);
  t.run(Cut::Both);
  EXPECT_EQ(t.caption("mnuEditUndo"), QStringLiteral("元に戻す: マーク1より前とマーク2より後をカット"));
  states.push_back(Take(t));
  ASSERT_EQ(ReadFixtureData(t.file).size(), 2000);
  EXPECT_EQ(t.dialogs.shown().size(), 3);  // the confirmations alone

  // The marks a step restores are those of the moment before the cut (undo) or after it (redo).
  const std::array<Mark, 2> before[] = {{Mark(800), Mark(6400)}, {Mark(400), Mark(5000)}, {Mark(1000), Mark(3000)}};
  const std::array<Mark, 2> after[] = {{Mark(), Mark(5600)}, {Mark(400), Mark()}, {Mark(), Mark()}};
  Transport& transport = t.w().context().transport;
  for (int step = 2; step >= 0; --step) {
    SCOPED_TRACE(step);
    onEditUndo(t.w().context());
    EXPECT_TRUE(fixture::ReadFile(t.file) == states[step].bytes);
    EXPECT_EQ(t.marks(), before[step]);
    EXPECT_EQ(transport.lengthFrames(), (states[step].bytes.size() - 44) / kFormat.blockAlign());
  }
  EXPECT_FALSE(t.enabled("mnuEditUndo"));
  EXPECT_EQ(t.caption("mnuEditRedo"), QStringLiteral("やり直し: マーク1より前をカット"));
  EXPECT_EQ(t.caption("mnuEditMark2"), QStringLiteral("ﾏｰｸ&2 0.8"));
  for (int step = 1; step <= 3; ++step) {
    SCOPED_TRACE(step);
    onEditRedo(t.w().context());
    EXPECT_TRUE(fixture::ReadFile(t.file) == states[step].bytes);
    EXPECT_EQ(t.marks(), after[step - 1]);
  }
  EXPECT_FALSE(t.enabled("mnuEditRedo"));

  // Back two steps, then a new cut: the steps undone cannot be made again, those before can still
  // be undone.
  onEditUndo(t.w().context());
  onEditUndo(t.w().context());
  t.marks(std::nullopt, 4000);
  t.run(Cut::After);
  EXPECT_FALSE(t.enabled("mnuEditRedo"));
  onEditUndo(t.w().context());
  onEditUndo(t.w().context());
  EXPECT_TRUE(fixture::ReadFile(t.file) == states[0].bytes);
  EXPECT_EQ(t.dialogs.shown().size(), 4);
}

TEST(UndoCut, AFileChangedByAnotherProgramIsNotUndone) {
  UndoWindow t;
  t.open(kFormat, kFrames);
  t.marks(800, std::nullopt);
  t.run(Cut::Front);
  const QByteArray other = FixtureData(kFormat, 1600);
  WriteFixtureWav(t.file, kFormat, other);
  t.dialogs.answer(MsgResult::No);  // keeps what the window shows
  onEditUndo(t.w().context());
  ASSERT_EQ(t.dialogs.shown().size(), 2);
  EXPECT_TRUE(t.dialogs.shown()[1].box.text.endsWith(QStringLiteral("今のファイルを読み込み直しますか。")));
  EXPECT_TRUE(ReadFixtureData(t.file) == other);
  EXPECT_TRUE(t.enabled("mnuEditUndo"));  // the step stays
}

TEST(UndoCut, ACutWithoutRoomForItsUndoDataIsMadeAndSaysSo) {
  UndoWindow t;
  t.open(kFormat, kFrames);
  const QByteArray data = ReadFixtureData(t.file);
  t.marks(std::nullopt, 1600);
  {
    // The cut in place writes within the file; the copy of its tail would pass the limit.
    ScopedFileSizeLimit disk(1000);
    t.run(Cut::After);
  }
  EXPECT_EQ(t.dialogs.shown().size(), 1);
  EXPECT_TRUE(ReadFixtureData(t.file) == data.left(1600));
  EXPECT_EQ(t.w().panelText(MainView::Panel::Message), QStringLiteral("元に戻すためのデータを残す場所がないため、このカットは元に戻せません。"));
  EXPECT_FALSE(t.enabled("mnuEditUndo"));
  EXPECT_TRUE(HiddenFiles(QFileInfo(t.file).absolutePath()).isEmpty());
}

TEST(UndoCut, WhatUndoKeepsGoesWithTheFileAndWithTheProgram) {
  for (const char* when : {"another file opened", "window closed"}) {
    SCOPED_TRACE(when);
    UndoWindow t;
    t.open(kFormat, kFrames);
    const QString folder = QFileInfo(t.file).absolutePath();
    t.marks(800, 6400);
    t.run(Cut::Front);
    t.marks(std::nullopt, 4000);
    t.run(Cut::After);
    ASSERT_FALSE(HiddenFiles(folder).isEmpty());
    if (QByteArray(when) == "another file opened") {
      const QString next = t.path(QStringLiteral("next.wav"));
      WriteFixtureWav(next, kFormat, FixtureData(kFormat, 800));
      ASSERT_TRUE(LoadWavFile(t.w().context(), next));
      EXPECT_FALSE(t.enabled("mnuEditUndo"));
    } else {
      t.window.reset();
    }
    EXPECT_TRUE(HiddenFiles(folder).isEmpty()) << HiddenFiles(folder).join(' ').toStdString();
    EXPECT_TRUE(QDir(t.path(QStringLiteral("state/vosket/kept"))).isEmpty());
  }
}

TEST(UndoCut, WhatAKilledProgramKeptIsRemovedAtTheNextStart) {
  const QString child = QCoreApplication::applicationDirPath() + QStringLiteral("/cut_child");
  ASSERT_TRUE(QFile::exists(child));
  UndoWindow t;
  const QString folder = QFileInfo(t.file).absolutePath();
  WriteFixtureWav(t.file, kFormat, FixtureData(kFormat, kFrames));
  QProcess cutter;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XDG_STATE_HOME"), t.path(QStringLiteral("state")));
  cutter.setProcessEnvironment(env);
  // The marks in frames: 100 ms and 800 ms.
  cutter.start(child, {t.file, QStringLiteral("front"), QStringLiteral("800"), QStringLiteral("6400"), QStringLiteral("wait")});
  QByteArray out;
  while (!out.contains("done\n") && cutter.waitForReadyRead(30000)) out += cutter.readAllStandardOutput();
  ASSERT_TRUE(out.contains("done\n"));
  ASSERT_FALSE(HiddenFiles(folder).isEmpty());
  // Another program's kept files are its own while it lives.
  RemoveKeptVersionsOfEndedProcesses();
  EXPECT_FALSE(HiddenFiles(folder).isEmpty());
  cutter.kill();
  ASSERT_TRUE(cutter.waitForFinished(30000));
  ASSERT_FALSE(HiddenFiles(folder).isEmpty());

  startUp(t.w().context());
  EXPECT_TRUE(HiddenFiles(folder).isEmpty()) << HiddenFiles(folder).join(' ').toStdString();
  EXPECT_TRUE(ReadFixtureData(t.file) == FixtureData(kFormat, kFrames).mid(800));
}

TEST(UndoCut, TheTransportRefusesToCutOrPutBackWhileRecording) {
  UndoWindow t;
  Transport& transport = StartRecordingIntoNewFile(t);
  ASSERT_EQ(transport.error(), DeviceError::None);
  KeepOutcome keep;
  EXPECT_EQ(transport.cut({{0, 100}}, keep), Transport::refusalCode(Transport::Refusal::Recording));
  EXPECT_EQ(transport.refusal(), Transport::Refusal::Recording);
  EXPECT_EQ(transport.state(), Transport::State::Recording);
  EXPECT_EQ(keep.kept, nullptr);
  transport.close();
  KeptVersion nothing;
  EXPECT_EQ(transport.putBack(nothing), Transport::refusalCode(Transport::Refusal::NoFile));
}

TEST(UndoCut, CtrlZUndoesAndCtrlYOrCtrlShiftZRedo) {
  UndoWindow t;
  t.open(kFormat, kFrames);
  MainWindow& f = t.w();
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  const QByteArray before = fixture::ReadFile(t.file);
  t.marks(800, std::nullopt);
  t.run(Cut::Front);
  const QByteArray cut = fixture::ReadFile(t.file);
  const struct {
    Qt::KeyboardModifiers modifiers;
    Qt::Key key;
    const QByteArray& after;
  } presses[] = {{Qt::ControlModifier, Qt::Key_Z, before},
                 {Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z, cut},
                 {Qt::ControlModifier, Qt::Key_Z, before},
                 {Qt::ControlModifier, Qt::Key_Y, cut}};
  for (const auto& p : presses) {
    QTest::keyClick(&f, p.key, p.modifiers);
    EXPECT_TRUE(fixture::ReadFile(t.file) == p.after) << QKeySequence(p.key | p.modifiers).toString().toStdString();
  }
}

TEST(UndoCut, ACutThatChangesNothingAddsNoStepAndKeepsTheOthers) {
  UndoWindow t;
  t.open(kFormat, kFrames);
  const QByteArray before = fixture::ReadFile(t.file);
  t.marks(800, std::nullopt);
  t.run(Cut::Front);
  const QByteArray cut = fixture::ReadFile(t.file);
  t.marks(std::nullopt, kFrames - 800);  // the very end of what is left
  t.run(Cut::After);
  EXPECT_TRUE(fixture::ReadFile(t.file) == cut);
  EXPECT_EQ(t.w().panelText(MainView::Panel::Message), QString());
  EXPECT_EQ(t.caption("mnuEditUndo"), QStringLiteral("元に戻す: マーク1より前をカット"));
  onEditUndo(t.w().context());
  EXPECT_TRUE(fixture::ReadFile(t.file) == before);
}
