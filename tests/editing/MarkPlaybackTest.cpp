// The four play-around-marks commands, heard on the virtual sound card: exactly the range from
// From to To, with the three-second lead-in clamped at the start of the file.
#include <QCoreApplication>
#include <QSignalSpy>
#include <QThread>
#include <gtest/gtest.h>

#include "context/ErrorTexts.h"
#include "editing/MarkPlayback.h"
#include "support/WavFixture.h"
#include "transport/Transport.h"
#include "support/TestSupport.h"

TEST(MarkPlayback, PlaysFromTheMarkOrTheLeadInUpToIt) {
  const WavFixture format{8000, 8, 1};  // a byte a frame, 8 frames a millisecond
  constexpr qint64 kLengthMs = 6000;
  const struct {
    const char* name;
    void (*command)(AppContext&);
    Mark mark1, mark2;  // frames, 8 a millisecond
    qint64 fromMs, toMs;
  } cases[] = {
      {"up to mark 1", onEditPlayToMark1, Mark(40000), Mark(), 2000, 5000},
      {"up to mark 2, clamped at 0", onEditPlayToMark2, Mark(), Mark(9600), 0, 1200},
      // Between two milliseconds the nearest one counts, a half going to the even one.
      {"up to mark 2 halfway between milliseconds", onEditPlayToMark2, Mark(), Mark(28004), 500, 3500},
      {"from mark 1 not set", onEditPlayFromMark1, Mark(), Mark(24000), 0, kLengthMs},
      {"from mark 1 at the start", onEditPlayFromMark1, Mark(0), Mark(24000), 0, kLengthMs},
      {"from mark 2 between milliseconds", onEditPlayFromMark2, Mark(800), Mark(36005), 4501, kLengthMs},
      {"from mark 2 at the end", onEditPlayFromMark2, Mark(800), Mark(kLengthMs * 8), kLengthMs, kLengthMs},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestWindow t;
    MainWindow& f = t.w();
    const QByteArray data = FixtureData(format, kLengthMs * 8);
    const QString file = t.path(QStringLiteral("a.wav"));
    WriteFixtureWav(file, format, data);
    f.context().transport.open(file);
    f.context().document.open(file);
    ASSERT_EQ(f.context().transport.error(), 0);
    t.document().setMark(1, c.mark1);
    t.document().setMark(2, c.mark2);

    QSignalSpy done(&f.context().transport, &Transport::done);
    c.command(f.context());
    for (int i = 0; i < 3000 && done.isEmpty(); ++i) {
      t.virtualAudio().advance(20);
      QThread::msleep(1);
      QCoreApplication::processEvents();
    }
    ASSERT_EQ(done.size(), 1);
    const QByteArray expected = data.mid(c.fromMs * 8, (c.toMs - c.fromMs) * 8);
    EXPECT_TRUE(t.virtualAudio().played().left(expected.size()) == expected);
    EXPECT_EQ(f.context().transport.position(), c.toMs);
    EXPECT_EQ(t.document().mark(1), c.mark1);
    EXPECT_EQ(t.document().mark(2), c.mark2);
  }
}

// The menu items stay enabled while a recording runs: playing from a mark is refused, told, and
// the recording goes on.
TEST(MarkPlayback, IsRefusedAndToldWhileRecording) {
  TestWindow t;
  Transport& transport = StartRecordingIntoNewFile(t);
  ASSERT_EQ(transport.error(), 0) << ErrorMessage(transport).toStdString();
  t.document().setMark(1, Mark(0));
  t.dialogs.answer(MsgResult::Ok);
  onEditPlayFromMark1(t.w().context());
  EXPECT_EQ(transport.state(), Transport::State::Recording);
  ASSERT_EQ(t.dialogs.shown().size(), 1);
  EXPECT_EQ(t.dialogs.shown()[0].box.text, RefusalText(Transport::Refusal::Recording));
  EXPECT_EQ(t.dialogs.shown()[0].box.icon, MsgIcon::Warning);
  transport.stop();
}
