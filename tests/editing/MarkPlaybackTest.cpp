// SPDX-License-Identifier: GPL-3.0-or-later
// The four play-around-marks commands, heard on the virtual sound card: exactly the frames from
// the mark or the three-second lead-in (clamped at the start of the file) up to the mark.
#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "context/ErrorTexts.h"
#include "editing/MarkPlayback.h"
#include "support/WavFixture.h"
#include "transport/Transport.h"
#include "support/RecordWindow.h"
#include "support/TestSupport.h"

TEST(MarkPlayback, PlaysFromTheMarkOrTheLeadInUpToIt) {
  const WavFixture format{8000, 8, 1};  // a byte a frame, 8 frames a millisecond
  constexpr qint64 kLength = 6 * 8000;
  const struct {
    const char* name;
    void (*command)(AppContext&);
    Mark mark1, mark2;
    qint64 from, to;  // frames
  } cases[] = {
      {"up to mark 1", onEditPlayToMark1, Mark(40000), Mark(), 16000, 40000},
      {"up to mark 2, clamped at 0", onEditPlayToMark2, Mark(), Mark(9600), 0, 9600},
      // Between two milliseconds the mark's own frame counts, for the lead-in too.
      {"up to mark 2 between milliseconds", onEditPlayToMark2, Mark(), Mark(28004), 4004, 28004},
      {"from mark 1 not set", onEditPlayFromMark1, Mark(), Mark(24000), 0, kLength},
      {"from mark 1 at the start", onEditPlayFromMark1, Mark(0), Mark(24000), 0, kLength},
      {"from mark 2 between milliseconds", onEditPlayFromMark2, Mark(800), Mark(36005), 36005, kLength},
      {"from mark 2 at the end", onEditPlayFromMark2, Mark(800), Mark(kLength), kLength, kLength},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestWindow t;
    MainWindow& f = t.w();
    const QByteArray data = FixtureData(format, kLength);
    const QString file = t.path(QStringLiteral("a.wav"));
    WriteFixtureWav(file, format, data);
    f.context().transport.open(file);
    f.context().document.open(file);
    ASSERT_EQ(f.context().transport.error(), DeviceError::None);
    t.document().setMark(1, c.mark1);
    t.document().setMark(2, c.mark2);

    QSignalSpy done(&f.context().transport, &Transport::done);
    c.command(f.context());
    RunCardUntil(t.virtualAudio(), [&] { return !done.isEmpty(); });
    ASSERT_EQ(done.size(), 1);
    const QByteArray expected = data.mid(c.from, c.to - c.from);
    EXPECT_TRUE(t.virtualAudio().played().left(expected.size()) == expected);
    EXPECT_EQ(f.context().transport.positionFrames(), c.to);
    EXPECT_EQ(t.document().mark(1), c.mark1);
    EXPECT_EQ(t.document().mark(2), c.mark2);
  }
}

// The menu items stay enabled while a recording runs: playing from a mark is refused, told, and
// the recording goes on.
TEST(MarkPlayback, IsRefusedAndToldWhileRecording) {
  TestWindow t;
  Transport& transport = StartRecordingIntoNewFile(t);
  ASSERT_EQ(transport.error(), DeviceError::None) << ErrorMessage(transport).toStdString();
  t.document().setMark(1, Mark(0));
  t.dialogs.answer(MsgResult::Ok);
  onEditPlayFromMark1(t.w().context());
  EXPECT_EQ(transport.state(), Transport::State::Recording);
  ASSERT_EQ(t.dialogs.shown().size(), 1);
  EXPECT_EQ(t.dialogs.shown()[0].box.text, RefusalText(Transport::Refusal::Recording));
  EXPECT_EQ(t.dialogs.shown()[0].box.icon, MsgIcon::Warning);
  transport.stop();
}
