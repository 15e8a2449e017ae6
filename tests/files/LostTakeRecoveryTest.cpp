// SPDX-License-Identifier: GPL-3.0-or-later
// The offer of recordings that a process left behind when it died: found after the window shows,
// listed in one dialog, and saved, opened, kept or discarded as the user chooses.
#include <fcntl.h>
#include <sys/stat.h>

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "context/ProgramDialogs.h"
#include "context/Settings.h"
#include "engine/TakeFile.h"
#include "engine/TakeInfo.h"
#include "engine/WaveDevice.h"
#include "files/LostTakeRecovery.h"
#include "support/OrdinaryUser.h"
#include "support/RecordWindow.h"
#include "transport/Transport.h"

namespace {

// A take of 44.1 kHz 16-bit stereo holding frames frames, whose process has gone.
QString LeaveTake(const QString& folder, int frames) {
  DeviceError error = DeviceError::None;
  auto take = TakeFile::Create(folder, QByteArray::fromHex("0100020044ac000010b1020004001000"), error);
  if (!take) return {};
  const QByteArray data(frames * 4, '\x11');
  take->append(data.constData(), static_cast<size_t>(data.size()));
  return take->path();  // the take closes here, its lock with it
}

// The takes of one recording paused between them, of 44.1 kHz 16-bit stereo, each holding its
// frames of its own byte (0x11, 0x22, ...), meant for target; their process has gone.
QStringList LeaveRecording(const QString& folder, const std::vector<int>& frames, const QString& target) {
  QStringList takes;
  const QByteArray recording = NewRecordingId();
  for (int i = 0; i < static_cast<int>(frames.size()); ++i) {
    DeviceError error = DeviceError::None;
    auto take = TakeFile::Create(folder, QByteArray::fromHex("0100020044ac000010b1020004001000"), error, 0,
                                 {{}, recording, i, target});
    if (!take) return {};
    const QByteArray data(frames[i] * 4, static_cast<char>(0x11 * (i + 1)));
    take->append(data.constData(), static_cast<size_t>(data.size()));
    takes << take->path();
  }
  return takes;
}

// Answers the next dialog with one choice per row, collecting the rows' length and format texts
// and the files the recordings were meant for.
void ChooseInDialog(TestWindow& t, std::vector<LostTakeAction> actions, QStringList* rows = nullptr,
                    QStringList* targets = nullptr) {
  t.dialogs.handleModal([actions, rows, targets](QDialog& d) {
    auto* table = d.findChild<QTableWidget*>(QStringLiteral("LostTakes"));
    if (!table || table->rowCount() != static_cast<int>(actions.size())) return 0;
    for (int r = 0; r < table->rowCount(); ++r) {
      if (rows) *rows << table->item(r, 1)->text() + QStringLiteral(" | ") + table->item(r, 2)->text();
      if (targets) *targets << table->item(r, 3)->text();
      d.findChild<QComboBox*>(QStringLiteral("Action_%1").arg(r))->setCurrentIndex(static_cast<int>(actions[r]));
    }
    return 1;
  });
}

}  // namespace

TEST(LostTakes, FoundAfterTheWindowShowsAndSavedWhereTheUserChooses) {
  RecordWindow t;
  t.w().show();
  const QString take = LeaveTake(t.tempFolder(), 44100);
  ASSERT_FALSE(take.isEmpty());
  ASSERT_TRUE(QDir().mkpath(t.path("songs")));
  t.w().context().fileDialog.InitDir = t.path("songs");
  QStringList rows;
  ChooseInDialog(t, {LostTakeAction::Save}, &rows);
  t.dialogs.chooseFile(t.path("songs/interview.wav"));

  StartLostTakeSearch(t.w().context(), &t.w());
  ASSERT_TRUE(WaitUntil([&] { return t.dialogs.scriptEmpty(); }));
  EXPECT_EQ(rows, QStringList{QStringLiteral("1秒 | PCM , 44100 Hz , 16 bits , ｽﾃﾚｵ")});
  ASSERT_EQ(t.dialogs.fileDialogs().size(), 1);
  EXPECT_EQ(t.dialogs.fileDialogs()[0].initialDir, t.path("songs"));
  EXPECT_FALSE(QFile::exists(take));
  const WavContent saved = ReadWav(t.path("songs/interview.wav"));
  ASSERT_TRUE(saved.valid);
  EXPECT_EQ(saved.data, QByteArray(44100 * 4, '\x11'));
}

TEST(LostTakes, ATakeInAReadOnlyFolderIsSavedElsewhereAndNotOfferedAgain) {
  // A user's take in a temporary folder that user may not write (the superuser writes into any
  // folder, so the test takes an ordinary user's id for the search and the save): offered, saved
  // through the file dialog, left where it is with a word to the user, and not offered at the next
  // start while it is unchanged; once it has changed it is offered, and a discard that the folder
  // refuses is told.
  RecordWindow t;
  t.w().show();
  const QString take = LeaveTake(t.tempFolder(), 44100);
  ASSERT_FALSE(take.isEmpty());
  // Mended at an earlier start, long ago: a needless write to it since would show in its time.
  ASSERT_EQ(FindLostTakes({t.tempFolder()}).size(), 1u);
  const timespec longAgo[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(take).constData(), longAgo, 0), 0);
  ASSERT_TRUE(QDir().mkpath(t.path("songs")));
  ASSERT_TRUE(QDir().mkpath(t.path("config")));
  QStringList owned{take, t.path("songs"), t.path("config")};
  for (const QString& name : QDir(t.path("config")).entryList(QDir::Files | QDir::Hidden)) owned << t.path("config/" + name);
  for (const QString& p : owned) ASSERT_TRUE(GiveToOrdinaryUser(p)) << p.toStdString();
  ASSERT_EQ(::chmod(QFile::encodeName(t.tempFolder()).constData(), 0555), 0);
  ChooseInDialog(t, {LostTakeAction::Save});
  t.dialogs.chooseFile(t.path("songs/interview.wav"));
  t.dialogs.answer(MsgResult::Ok);
  {
    const AsOrdinaryUser user(t.dir.path());
    if (!user.active()) GTEST_SKIP() << "root cannot take an ordinary user's id here";
    StartLostTakeSearch(t.w().context(), &t.w());
    ASSERT_TRUE(WaitUntil([&] { return t.dialogs.scriptEmpty(); }));
  }
  const WavContent saved = ReadWav(t.path("songs/interview.wav"));
  ASSERT_TRUE(saved.valid);
  EXPECT_EQ(saved.data, QByteArray(44100 * 4, '\x11'));
  EXPECT_TRUE(QFile::exists(take));
  ASSERT_EQ(t.dialogs.shown().size(), 1);
  EXPECT_EQ(t.dialogs.shown()[0].box.text,
            QStringLiteral("録音を保存しました。\n元の録音は、フォルダに書き込めないため次の場所に残ります。\n") +
                take + QStringLiteral("\n次回の起動からは表示しません。"));
  t.dialogs.clear();

  // The next start passes it over (any dialog here fails the test)...
  OfferLostTakes(t.w().context(), FindLostTakes(LostTakeFolders(t.system)));
  EXPECT_TRUE(t.dialogs.shown().isEmpty());
  EXPECT_TRUE(t.dialogs.scriptEmpty());
  // ...until the file under that name is another recording, which the folder will not let go
  // either when it is discarded: the user is told.
  QFile grown(take);
  ASSERT_TRUE(grown.open(QIODevice::Append));
  grown.write(QByteArray(400, '\x22'));
  grown.close();
  ChooseInDialog(t, {LostTakeAction::Discard});
  t.dialogs.answer(MsgResult::Yes);
  t.dialogs.answer(MsgResult::Ok);
  {
    const AsOrdinaryUser user(t.dir.path());
    OfferLostTakes(t.w().context(), FindLostTakes(LostTakeFolders(t.system)));
  }
  EXPECT_TRUE(t.dialogs.scriptEmpty());
  ASSERT_EQ(t.dialogs.shown().size(), 2);
  EXPECT_TRUE(t.dialogs.shown()[1].box.text.startsWith(QStringLiteral("録音を破棄できませんでした。（")));
  EXPECT_EQ(t.dialogs.shown()[1].box.icon, MsgIcon::Error);
  EXPECT_TRUE(QFile::exists(take));
  ::chmod(QFile::encodeName(t.tempFolder()).constData(), 0755);
}

TEST(LostTakes, DiscardNeedsTheUsersWordAndKeepLeavesTheTake) {
  const struct {
    LostTakeAction action;
    std::vector<MsgResult> answers;  // to the confirmation
    bool kept;
  } cases[] = {
      {LostTakeAction::Discard, {MsgResult::Yes}, false},
      {LostTakeAction::Discard, {MsgResult::No}, true},
      {LostTakeAction::Keep, {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.action) * 10 + static_cast<int>(c.answers.size()));
    RecordWindow t;
    const QString take = LeaveTake(t.tempFolder(), 100);
    ChooseInDialog(t, {c.action});
    for (MsgResult a : c.answers) t.dialogs.answer(a);
    OfferLostTakes(t.w().context(), FindLostTakes(LostTakeFolders(t.system)));
    EXPECT_TRUE(t.dialogs.scriptEmpty());
    EXPECT_EQ(t.dialogs.shown().size(), static_cast<qsizetype>(c.answers.size()));
    EXPECT_EQ(QFile::exists(take), c.kept);
  }
}

TEST(LostTakes, ARunThatClosesWhenDoneLeavesThemForTheNextStart) {
  RecordWindow t;
  const QString take = LeaveTake(t.tempFolder(), 100);
  t.w().context().state.closeWhenDone = true;
  OfferLostTakes(t.w().context(), FindLostTakes(LostTakeFolders(t.system)));
  EXPECT_TRUE(t.dialogs.shown().isEmpty());
  EXPECT_TRUE(QFile::exists(take));
}

TEST(LostTakes, APausedRecordingIsOneRowSavedWholeWhereItWasMeantToGo) {
  // Two stretches of one recording: one row with their whole length and the file they were meant
  // for, whose name and folder the save dialog suggests, and one file of both in their order.
  RecordWindow t;
  ASSERT_TRUE(QDir().mkpath(t.path("songs")));
  const QString meant = t.path("songs/interview.wav");
  const QStringList takes = LeaveRecording(t.tempFolder(), {44100, 44100}, meant);
  ASSERT_EQ(takes.size(), 2);
  QStringList rows, targets;
  ChooseInDialog(t, {LostTakeAction::Save}, &rows, &targets);
  t.dialogs.chooseFile(meant);
  OfferLostTakes(t.w().context(), FindLostTakes(LostTakeFolders(t.system)));
  EXPECT_TRUE(t.dialogs.scriptEmpty());
  EXPECT_EQ(rows, QStringList{QStringLiteral("2秒 | PCM , 44100 Hz , 16 bits , ｽﾃﾚｵ")});
  EXPECT_EQ(targets, QStringList{meant});
  ASSERT_EQ(t.dialogs.fileDialogs().size(), 1);
  EXPECT_EQ(t.dialogs.fileDialogs()[0].initialDir, t.path("songs"));
  EXPECT_EQ(t.dialogs.fileDialogs()[0].fileName, QStringLiteral("interview.wav"));
  const WavContent saved = ReadWav(meant);
  ASSERT_TRUE(saved.valid);
  EXPECT_EQ(saved.data, QByteArray(44100 * 4, '\x11') + QByteArray(44100 * 4, '\x22'));
  for (const QString& take : takes) EXPECT_FALSE(QFile::exists(take));
  EXPECT_EQ(t.w().panelText(MainView::Panel::Message), QStringLiteral("保存終了"));
}

TEST(LostTakes, ARecordingOpenedToListenIsSavedByFileSaveUnderANameTheUserChooses) {
  // Opened to listen (a recording in pieces joined first), held meanwhile so that no other search
  // finds it, then File > Save: the save dialog suggests the file it was meant for, the recording
  // is saved where the user chose, opened from there, and is not offered again.
  for (const std::vector<int>& pieces : {std::vector<int>{8000}, std::vector<int>{8000, 4000}}) {
    SCOPED_TRACE(pieces.size());
    RecordWindow t;
    t.w().show();
    ASSERT_TRUE(QDir().mkpath(t.path("songs")));
    const QStringList takes = LeaveRecording(t.tempFolder(), pieces, t.path("songs/meant.wav"));
    ChooseInDialog(t, {LostTakeAction::Open});
    OfferLostTakes(t.w().context(), FindLostTakes(LostTakeFolders(t.system)));
    ASSERT_TRUE(t.dialogs.scriptEmpty());
    const QString listened = t.document().path();
    ASSERT_TRUE(QFileInfo(listened).fileName().startsWith(QStringLiteral("~MCI"))) << listened.toStdString();
    EXPECT_TRUE(FindLostTakes(LostTakeFolders(t.system)).empty());

    const QString chosen = t.path("songs/kept.wav");
    t.dialogs.chooseFile(chosen);
    t.action("mnuFileSave")->trigger();
    EXPECT_TRUE(t.dialogs.scriptEmpty());
    ASSERT_EQ(t.dialogs.fileDialogs().size(), 1);
    EXPECT_EQ(t.dialogs.fileDialogs()[0].initialDir, t.path("songs"));
    EXPECT_EQ(t.dialogs.fileDialogs()[0].fileName, QStringLiteral("meant.wav"));
    const WavContent saved = ReadWav(chosen);
    ASSERT_TRUE(saved.valid);
    QByteArray expected;
    for (size_t i = 0; i < pieces.size(); ++i) expected += QByteArray(pieces[i] * 4, static_cast<char>(0x11 * (i + 1)));
    EXPECT_EQ(saved.data, expected);
    EXPECT_EQ(t.document().path(), chosen);
    EXPECT_EQ(t.w().panelText(MainView::Panel::Message), QStringLiteral("保存終了"));
    EXPECT_FALSE(QFile::exists(listened));
    EXPECT_TRUE(QDir(t.tempFolder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(t.dialogs.shown().isEmpty());
  }
}

TEST(LostTakes, OnlyOneProgramAtATimeOffersThem) {
  // While one window offers the takes, another program's start leaves them to it; once the offer
  // is over, the next start offers what the first kept.
  RecordWindow first;
  TestWindow second;
  const QString take = LeaveTake(first.tempFolder(), 100);
  bool secondStarted = true;
  first.dialogs.handleModal([&](QDialog& d) {
    secondStarted = StartLostTakeSearch(second.w().context(), &second.w());
    d.findChild<QComboBox*>(QStringLiteral("Action_0"))->setCurrentIndex(static_cast<int>(LostTakeAction::Keep));
    return 1;
  });
  ASSERT_TRUE(StartLostTakeSearch(first.w().context(), &first.w()));
  ASSERT_TRUE(WaitUntil([&] { return first.dialogs.scriptEmpty(); }));
  EXPECT_FALSE(secondStarted);
  EXPECT_TRUE(QFile::exists(take));

  ChooseInDialog(second, {LostTakeAction::Keep});
  ASSERT_TRUE(StartLostTakeSearch(second.w().context(), &second.w()));
  EXPECT_TRUE(WaitUntil([&] { return second.dialogs.scriptEmpty(); }));
}

TEST(LostTakes, ARecordingsTakesKeepTheFileItIsMeantFor) {
  // File > New records from a template in the program's folder: the takes name the file chosen,
  // and a resume after a pause goes on in the next piece of the same recording.
  RecordWindow t;
  const QString target = t.path("meant.wav");
  t.newRecording(target);
  Transport& transport = t.w().context().transport;
  transport.perform(Transport::Command::Record);
  ASSERT_EQ(transport.state(), Transport::State::Recording);
  const std::optional<TakeInfo> a = ReadTakeInfo(transport.device().takeFilePath());
  transport.perform(Transport::Command::Pause);
  transport.perform(Transport::Command::Pause);
  ASSERT_EQ(transport.state(), Transport::State::Recording);
  const std::optional<TakeInfo> b = ReadTakeInfo(transport.device().takeFilePath());
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->target, target);
  EXPECT_EQ(b->target, target);
  EXPECT_EQ(a->recording, b->recording);
  EXPECT_EQ(std::pair(a->piece, b->piece), std::pair(0, 1));
  EXPECT_EQ(a->owner, CurrentProcess());
  transport.perform(Transport::Command::Stop);
}
