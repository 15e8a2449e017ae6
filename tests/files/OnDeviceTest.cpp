// SPDX-License-Identifier: GPL-3.0-or-later
// Loading, dropping and duplicating with a file open in the device, also while it plays or records.
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <gtest/gtest.h>

#include "editing/Cutting.h"
#include "ui/DropTargets.h"
#include "files/Duplicate.h"
#include "files/OpenFile.h"
#include "engine/DeviceMode.h"
#include "transport/Transport.h"
#include "support/TestSupport.h"
#include "support/WavFixture.h"

namespace {

// Checks how drops, menu commands, duplicating and cutting behave when the device already holds
// a.wav and is stopped, playing or recording. Each test builds its own WithOpenFile, brings the
// transport into the state it needs, calls a command's handler directly and then reads the
// document and the transport. Dialog answers and file choices are queued before the handler runs,
// because the handler meets its dialogs during that call.
const QString kBusy = QStringLiteral("動作中ですので操作できません。");

// A 16-bit mono 8000 Hz PCM file of one second.
// One second of 8 kHz, 16-bit mono sound.
void WriteWav(const QString& path) { WriteFixtureWav(path, {8000, 16, 1}, QByteArray(16000, '\x22')); }

// A started window with a.wav and b.wav beside it and a.wav open in the control.
struct WithOpenFile : TestWindow {
  WithOpenFile() {
    w().startUp();
    WriteWav(path("a.wav"));
    WriteWav(path("b.wav"));
    // a.wav is opened on both sides: the tests read position, length and mode from the transport,
    // but the path and the marks from the document.
    Transport& transport = w().context().transport;
    transport.open(path("a.wav"));
    document().open(path("a.wav"));
  }
  Transport& transport() { return w().context().transport; }
};

TEST(OnDevice, DroppingTheCurrentFileReloadsItAndResetsTheMarks) {
  WithOpenFile t;
  // Position and marks are moved off their defaults first; otherwise the zero position and empty
  // marks expected below would prove nothing about the reload.
  t.transport().seek(500 * 8);
  t.document().setMark(1, Mark(700 * 8));  // 8 frames a millisecond
  t.document().setMark(2, Mark(900 * 8));
  DropFiles(t.w().context(), *Files({t.path("a.wav")}));
  EXPECT_EQ(t.document().path(), t.path("a.wav"));
  EXPECT_EQ(t.transport().positionFrames(), 0) << "reopened from the start";
  EXPECT_EQ(t.document().mark(1), Mark());
  EXPECT_EQ(t.document().mark(2), Mark());
  // One second is 1000 ms of 8 frames, 8000 frames, which is the fixture's 16000 bytes at 2 bytes
  // a frame.
  EXPECT_EQ(t.transport().lengthFrames(), 1000 * 8);
}

TEST(OnDevice, ADropWhilePlayingLoadsTheNewFileAndPlaysOn) {
  WithOpenFile t;
  t.transport().play();
  ASSERT_EQ(t.transport().mode(), mode::kPlaying);
  DropFiles(t.w().context(), *Files({t.path("b.wav")}));
  EXPECT_TRUE(t.dialogs.shown().isEmpty());
  EXPECT_EQ(t.document().path(), t.path("b.wav"));
  EXPECT_EQ(t.document().path(), t.path("b.wav"));
  EXPECT_EQ(t.transport().mode(), mode::kPlaying);
}

TEST(OnDevice, WhilePlayingTheMenuCommandsRefuseButADropDoesNot) {
  WithOpenFile t;
  t.transport().play();
  ASSERT_EQ(t.transport().mode(), mode::kPlaying);
  // One answer for each of the two refusals. The empty list of file dialogs below shows that both
  // commands refuse before they ask for a file.
  t.dialogs.answer(MsgResult::Ok);
  t.dialogs.answer(MsgResult::Ok);
  onFileOpen(t.w().context());
  onFileDuplicate(t.w().context());
  EXPECT_EQ(t.dialogs.texts(), (QStringList{kBusy, kBusy}));
  EXPECT_EQ(t.dialogs.shown()[0].box.icon, MsgIcon::Warning);
  EXPECT_TRUE(t.dialogs.fileDialogs().isEmpty());
  EXPECT_EQ(t.document().path(), t.path("a.wav"));
}

TEST(OnDevice, WhileRecordingADropIsRefused) {
  WithOpenFile t;
  t.transport().setRecordEnabled(true);
  t.transport().record();
  ASSERT_EQ(t.transport().mode(), mode::kRecording);
  t.dialogs.answer(MsgResult::Ok);
  DropFiles(t.w().context(), *Files({t.path("b.wav")}));
  EXPECT_EQ(t.dialogs.texts(), QStringList{QStringLiteral("録音動作中ですので読み込みできません。")});
  EXPECT_EQ(t.dialogs.shown()[0].box.icon, MsgIcon::Warning);
  EXPECT_EQ(t.document().path(), t.path("a.wav"));
  EXPECT_EQ(t.transport().mode(), mode::kRecording);
  // The refused drop left the recording running, so the test ends it itself.
  t.transport().stop();
}

TEST(OnDevice, CuttingAfterADuplicateChangesTheCopyNotTheSource) {
  WithOpenFile t;
  // Taken before the duplicate, to compare with a.wav after the cut.
  const QByteArray source = fixture::ReadFile(t.path("a.wav"));
  t.dialogs.chooseFile(t.path("copy.wav"));
  onFileDuplicate(t.w().context());
  ASSERT_EQ(t.document().path(), t.path("copy.wav"));
  EXPECT_EQ(t.transport().lengthFrames(), 1000 * 8);

  t.document().setMark(1, Mark(250 * 8));
  t.dialogs.answer(MsgResult::Ok);  // the confirmation of the cut
  onEditCutBeforeMark1(t.w().context());
  EXPECT_EQ(t.transport().lengthFrames(), 750 * 8);
  // 44 bytes of header, then 750 ms of 16 bytes each (8 frames of 2 bytes): 12044 bytes once the
  // first 250 ms are gone.
  EXPECT_EQ(fixture::ReadFile(t.path("copy.wav")).size(), 44 + 750 * 16);
  EXPECT_EQ(fixture::ReadFile(t.path("a.wav")), source);
}

}  // namespace
