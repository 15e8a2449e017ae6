// SPDX-License-Identifier: GPL-3.0-or-later
// File > Save: the checks, the take-file size, the free-space warning, the failure message that
// keeps the take, and a second save that succeeds with the same sound; the save asked for at close.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSlider>
#include <cstdio>
#include <gtest/gtest.h>

#include "context/Numbers.h"
#include "context/SystemHelpers.h"
#include "engine/DeviceMode.h"
#include "transport/Transport.h"
#include "engine/WaveDevice.h"
#include "support/RecordWindow.h"
#include "recording/SaveRecording.h"
#include "files/WavLoader.h"
#include "support/WavFixture.h"

namespace {
// Exercises saving a take to its target file, from the refusals and warnings to the sound finally
// written. A take is recorded into a temporary file first, and a save turns it into the target; a
// failed save must leave the take and the unsaved mark in place so that it can be repeated.
// Message boxes are answered from a queue filled before the command that raises them, and clearing
// it starts a new count of boxes shown. This constant must match the format RecordTake sets,
// because the saved bytes are compared with the card's output in it.
const StreamFormat kMono16{8000, 1, SampleType::S16};

// File > New for target, then a recording of ms, stopped.
void RecordTake(RecordWindow& tw, const QString& target, qint64 ms) {
  tw.state.Frequency = 8000;
  tw.state.BitsPerSample = 16;
  tw.state.Channels = 1;
  tw.state.Interval = 60000;
  tw.newRecording(target);
  Transport& transport = tw.w().context().transport;
  transport.perform(Transport::Command::Record);
  tw.clock().advance(ms);
  // 8000 frames a second are 8 for each millisecond, so 3000 ms must reach 24000 frames. Stopping
  // before the position gets there could cut the take short.
  ASSERT_TRUE(WaitUntil([&] { return transport.positionFrames() >= ms * 8; }));
  transport.perform(Transport::Command::Stop);
  ASSERT_TRUE(WaitUntil([&] { return transport.mode() == mode::kStopped && FindSlider(tw.w())->isEnabled(); }));
}

// Sets the length without writing any data, since the search looks at names and sizes alone.
void MakeFile(const QString& path, qint64 size) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_TRUE(f.resize(size));
}
}  // namespace

TEST(SaveRecording, TempFileSizeIsTheLargestTakeFileByName) {
  RecordWindow tw;
  struct File {
    const char* name;
    qint64 size;
  };
  // The first two match, in either letter case, and the larger has 500 bytes. The others are each
  // bigger but wrong in one respect, such as a missing "~", a prefix, a longer ending or another
  // extension, so accepting any of them would change the result.
  const File files[] = {{"~MCI1A2B.TMP", 300}, {"~mci0001.tmp", 500}, {"mci0002.tmp", 900},
                        {"~MCI0003.TMP.bak", 1000}, {"x~mci0004.tmp", 800}, {"~MCI0005.WAV", 700}};
  EXPECT_EQ(largestTakeFileSize(tw.w().context()), 0);  // none yet
  for (const File& file : files) MakeFile(QDir(tw.tempFolder()).filePath(file.name), file.size);
  EXPECT_EQ(largestTakeFileSize(tw.w().context()), 500);
  // A temporary folder that cannot be listed counts as holding none.
  qputenv("TMP", tw.path("no-such-folder").toLocal8Bit());
  ASSERT_TRUE(QDir().mkpath(tw.path("empty")));
  // Points the other variable at a folder that exists but is empty, so that a fallback cannot find
  // takes left in the machine's real temporary folder.
  qputenv("TMPDIR", tw.path("empty").toLocal8Bit());
  EXPECT_EQ(largestTakeFileSize(tw.w().context()), 0);
}

TEST(SaveRecording, RefusesWhileBusyOrWithoutAFileName) {
  {
    // The block destroys this window before the second one is made, so the two cases share
    // nothing.
    RecordWindow tw;
    tw.dialogs.answer(MsgResult::Ok);
    FindAction(tw.w(), "mnuFileSave")->trigger();
    ASSERT_EQ(tw.dialogs.shown().size(), 1);
    EXPECT_EQ(tw.dialogs.shown()[0].box.text, QStringLiteral("ファイル名が指定されていません。新規作成をしてください。"));
    EXPECT_EQ(tw.dialogs.shown()[0].box.icon, MsgIcon::Warning);
  }
  RecordWindow tw;
  // Keeps the automatic status updates out of the way while the recording runs.
  tw.state.Interval = 60000;
  tw.newRecording(tw.path("busy.wav"));
  Transport& transport = tw.w().context().transport;
  transport.perform(Transport::Command::Record);
  tw.dialogs.answer(MsgResult::Ok);
  FindAction(tw.w(), "mnuFileSave")->trigger();
  ASSERT_EQ(tw.dialogs.shown().size(), 1);
  EXPECT_EQ(tw.dialogs.shown()[0].box.text, QStringLiteral("動作中ですので操作できません。"));
  // The refusal must neither stop the recording nor create the target.
  EXPECT_EQ(transport.mode(), mode::kRecording);
  EXPECT_FALSE(QFileInfo::exists(tw.path("busy.wav")));
  // Ends the recording before the window is torn down.
  transport.perform(Transport::Command::Stop);
  WaitUntil([&] { return transport.mode() == mode::kStopped; });
}

TEST(SaveRecording, FailureKeepsTheTakeAndASecondSaveWritesTheSameSound) {
  RecordWindow tw;
  MainWindow& f = tw.w();
  const QString target = tw.path("later/out.wav");  // its folder does not exist yet
  RecordTake(tw, target, 3000);
  // The path is noted while the take is current, so the same file can be looked for after the
  // failed save.
  const QString take = f.context().transport.device().takeFilePath();
  ASSERT_TRUE(QFileInfo::exists(take));
  const qint64 need = QFileInfo(take).size();
  // Above 1000 the grouped form of the number contains a separator and differs from the plain one;
  // without that, the later check that the grouped form is missing would prove nothing.
  ASSERT_GT(need, 1000);

  tw.dialogs.answer(MsgResult::Ok);
  FindAction(f, "mnuFileSave")->trigger();
  ASSERT_EQ(tw.dialogs.shown().size(), 1);
  const MessageBoxSpec& box = tw.dialogs.shown()[0].box;
  EXPECT_NE(f.context().transport.error(), DeviceError::None);
  // The title carries the code of the error the transport still holds, so the failed save must not
  // reset it before the box is built.
  EXPECT_EQ(box.title, QStringLiteral("ErrorCode ") + QString::number(DeviceErrorCode(f.context().transport.error())));
  EXPECT_EQ(box.icon, MsgIcon::Error);
  EXPECT_EQ(box.text,
            QStringLiteral("保存が正常に行われませんでした。\nFile=") + target +
                QStringLiteral("\n\nデータを保管するドライブに空き容量が無い場合があります。\n空き容量を作って再度書き込みしてください。\n空き容量は、") +
                QString::number(need) +
                QStringLiteral("程度必要です。\n\nメモリが足りないかもしれません。\n終了できるソフトがあれば終了してメモリを空けて再度保存を試みてください。\n\n") +
                tw.tempFolder() +
                QStringLiteral("中の~MCI????.TMPファイルが残っていたら、.tmpを.wavに変えると有効なwavファイルになるかもしれません。"));
  // The size appears as plain digits here, 48000 rather than 48,000, unlike in the free-space
  // warning.
  EXPECT_FALSE(box.text.contains(GroupedDigits(need)));
  EXPECT_EQ(f.panelText(MainView::Panel::Message), QStringLiteral("保存中エラーです。"));
  EXPECT_TRUE(f.context().document.isUnsaved());
  EXPECT_TRUE(QFileInfo::exists(take));

  // Creating the folder removes the cause of the failure; nothing is recorded again, so the second
  // save has to work from the take that was kept.
  ASSERT_TRUE(QDir().mkpath(tw.path("later")));
  tw.dialogs.clear();
  FindAction(f, "mnuFileSave")->trigger();
  EXPECT_TRUE(tw.dialogs.shown().isEmpty());
  EXPECT_FALSE(f.context().document.isUnsaved());
  const WavContent saved = ReadWav(target);
  ASSERT_TRUE(saved.valid);
  EXPECT_TRUE(saved.data == VirtualAudioBackend::CaptureBytes(kMono16, 0, 24000)) << saved.data.size();
}

TEST(SaveRecording, WarnsWhenTheTakeIsLargerThanTheFreeSpaceAndSavesAnyway) {
  RecordWindow tw;
  MainWindow& f = tw.w();
  const QString target = tw.path("warned.wav");
  RecordTake(tw, target, 1000);
  // Asked of the drive that will receive the target, which is the one the warning names.
  const std::optional<qint64> free = tw.system.FreeBytesAvailable(tw.dir.path());
  ASSERT_TRUE(free.has_value());
  // A sparse file named like a take, larger than the free space.
  const qint64 fake = *free + (qint64{1} << 30);
  // The name fits the pattern for takes, so this file counts as the largest one. It exceeds the
  // free space by 1 GiB, so that small changes on the disk meanwhile cannot make it fit.
  QFile big(QDir(tw.tempFolder()).filePath("~MCIBIG0.TMP"));
  ASSERT_TRUE(big.open(QIODevice::WriteOnly));
  // A sparse file occupies hardly any space, but some filesystems limit the length itself; the
  // test is then skipped, as the warning cannot be provoked.
  if (!big.resize(fake)) GTEST_SKIP() << "the filesystem holds no file of " << fake << " bytes";
  big.close();

  tw.dialogs.answer(MsgResult::Ok);
  FindAction(f, "mnuFileSave")->trigger();
  ASSERT_EQ(tw.dialogs.shown().size(), 1);
  const MessageBoxSpec& box = tw.dialogs.shown()[0].box;
  EXPECT_EQ(box.icon, MsgIcon::None);
  // A single OK button: the user is informed, not asked, and the save goes on.
  EXPECT_EQ(box.buttons, MsgButtons::Ok);
  const QStringList lines = box.text.split('\n');
  ASSERT_EQ(lines.size(), 4) << box.text.toStdString();
  EXPECT_EQ(lines[0], QStringLiteral("保存のための空き容量が不足しています。"));
  EXPECT_EQ(lines[1], QStringLiteral("Drive= ") + tw.system.MountPointOf(tw.dir.path()));
  EXPECT_TRUE(lines[2].startsWith("Freespace=") && lines[2].contains(',')) << lines[2].toStdString();
  // The figure is the size of the planted file, not of the one-second take actually being saved.
  EXPECT_EQ(lines[3], QStringLiteral("Will Use Space= ") + GroupedDigits(fake));
  EXPECT_FALSE(f.context().document.isUnsaved());  // the warning does not stop the save
  EXPECT_TRUE(ReadWav(target).valid);
}

TEST(SaveRecording, AFileChangedOnDiskIsNeitherRecordedIntoNorSavedOver) {
  // With recording into existing files on, a one-second file is loaded; then another program puts
  // a two-second file under its name, before the recording starts or before it is saved.
  for (const bool beforeTheRecording : {true, false}) {
    SCOPED_TRACE(beforeTheRecording ? "before the recording" : "before the save");
    RecordWindow tw;
    MainWindow& f = tw.w();
    Transport& transport = f.context().transport;
    const QString file = tw.path("a.wav");
    WriteSilentWav(file, 8000, 1, 16, 8000);
    // Set before loading, so that the file is opened for recording.
    tw.state.RecordIntoExisting = 1;
    LoadWavFile(f.context(), file);
    ASSERT_EQ(transport.lengthFrames(), 8000);
    // Renaming puts a different file under the same name instead of rewriting the old one, so a
    // program that still has the old file open goes on seeing the old sound.
    const auto replace = [&] {
      WriteSilentWav(tw.path("other.wav"), 8000, 1, 16, 16000);
      ASSERT_EQ(std::rename(QFile::encodeName(tw.path("other.wav")).constData(), QFile::encodeName(file).constData()), 0);
    };
    if (beforeTheRecording) replace();
    tw.dialogs.answer(MsgResult::No);  // keeps what the window shows
    // In the first round the question comes up here, and answering No must leave the transport
    // stopped.
    transport.perform(Transport::Command::Record);
    if (!beforeTheRecording) {
      ASSERT_EQ(transport.state(), Transport::State::Recording);
      tw.clock().advance(500);
      // 500 ms at 8000 frames a second are 4000 frames.
      ASSERT_TRUE(WaitUntil([&] { return transport.positionFrames() >= 4000; }));
      transport.perform(Transport::Command::Stop);
      ASSERT_TRUE(WaitUntil([&] { return transport.mode() == mode::kStopped; }));
      // The swap comes after the stop and before the save, so it is the save that has to notice
      // it.
      replace();
      FindAction(f, "mnuFileSave")->trigger();
    }
    // Read after the No; comparing with it later shows that answering Yes does not write to the
    // file either.
    const QByteArray onDisk = fixture::ReadFile(file);
    ASSERT_EQ(tw.dialogs.shown().size(), 1);
    const MessageBoxSpec& question = tw.dialogs.shown()[0].box;
    EXPECT_EQ(question.icon, MsgIcon::Question);
    EXPECT_EQ(question.buttons, MsgButtons::YesNo);
    // Loading the file again would discard a recording not saved: Enter answers No then.
    EXPECT_EQ(question.defaultButton, beforeTheRecording ? MsgResult::Yes : MsgResult::No);
    EXPECT_EQ(question.text.contains(QStringLiteral("保存していない録音は破棄されます")), !beforeTheRecording);
    EXPECT_EQ(transport.state(), Transport::State::Stopped);
    EXPECT_EQ(f.context().document.isUnsaved(), !beforeTheRecording);
    // No keeps what the window holds: the 8000 frames loaded, or those plus the 4000 recorded.
    EXPECT_EQ(transport.lengthFrames(), beforeTheRecording ? 8000 : 12000);
    // 16000 frames of 2 bytes: the other program's file is untouched.
    EXPECT_EQ(ReadWav(file).data.size(), 32000);

    // Yes loads the file as it is now, and it can be recorded into and saved.
    tw.dialogs.clear();
    tw.dialogs.answer(MsgResult::Yes);
    // The command that was refused is repeated, which raises the same question again, this time
    // for a Yes.
    if (beforeTheRecording) transport.perform(Transport::Command::Record);
    else FindAction(f, "mnuFileSave")->trigger();
    EXPECT_EQ(tw.dialogs.shown().size(), 1);
    EXPECT_TRUE(fixture::ReadFile(file) == onDisk);
    EXPECT_EQ(transport.lengthFrames(), 16000);
    // Yes loads the file and does no more: the earlier recording is gone, and the command that
    // asked is not carried on, so recording has to be started separately.
    EXPECT_FALSE(f.context().document.isUnsaved());
    transport.perform(Transport::Command::Record);
    ASSERT_EQ(transport.state(), Transport::State::Recording);
    tw.clock().advance(250);
    ASSERT_TRUE(WaitUntil([&] { return transport.positionFrames() >= 2000; }));
    transport.perform(Transport::Command::Stop);
    ASSERT_TRUE(WaitUntil([&] { return transport.mode() == mode::kStopped; }));
    FindAction(f, "mnuFileSave")->trigger();
    // Still the one question from before: having loaded the new file, the program no longer takes
    // it for a changed one.
    EXPECT_EQ(tw.dialogs.shown().size(), 1);
    EXPECT_FALSE(f.context().document.isUnsaved());
    // 16000 loaded and 2000 recorded frames, at 2 bytes each, make 36000 bytes.
    EXPECT_EQ(ReadWav(file).data.size(), 36000);
  }
}

TEST(SaveRecording, SaveOnCloseClosesOnlyWhenTheSaveSucceeded) {
  RecordWindow tw;
  MainWindow& f = tw.w();
  const QString target = tw.path("later/out.wav");  // its folder does not exist yet: the save fails
  RecordTake(tw, target, 1000);

  // The answers are used in this order: first the question asked at closing, then the box
  // reporting the failed save.
  tw.dialogs.answer(MsgResult::Save);
  tw.dialogs.answer(MsgResult::Ok);  // the save's failure
  // Closing now would lose the take, so a failed save has to keep the window open and the document
  // unsaved.
  EXPECT_FALSE(f.close());
  ASSERT_EQ(tw.dialogs.shown().size(), 2);
  EXPECT_EQ(tw.dialogs.shown()[1].box.icon, MsgIcon::Error);
  EXPECT_TRUE(f.context().document.isUnsaved());

  ASSERT_TRUE(QDir().mkpath(tw.path("later")));
  tw.dialogs.clear();
  // One answer is enough this time, as a successful save shows no box of its own.
  tw.dialogs.answer(MsgResult::Save);
  EXPECT_TRUE(f.close());
  EXPECT_EQ(tw.dialogs.shown().size(), 1);
  EXPECT_FALSE(f.context().document.isUnsaved());
  const WavContent saved = ReadWav(target);
  ASSERT_TRUE(saved.valid);
  EXPECT_TRUE(saved.data == VirtualAudioBackend::CaptureBytes(kMono16, 0, 8000)) << saved.data.size();
}
