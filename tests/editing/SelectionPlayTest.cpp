// SPDX-License-Identifier: GPL-3.0-or-later
// Playing from mark 1 to mark 2, heard on the virtual sound card: exactly the frames between the
// marks, once or round and round until stopped; refused while the marks give no stretch.
#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "editing/SelectionPlay.h"
#include "support/RecordWindow.h"
#include "support/TestSupport.h"
#include "support/WavFixture.h"
#include "transport/Transport.h"

namespace {
const WavFixture kFormat{8000, 8, 1};  // a byte a frame
constexpr qint64 kLength = 4 * 8000;

class SelectionPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    data = FixtureData(kFormat, kLength);
    const QString file = t.path(QStringLiteral("a.wav"));
    WriteFixtureWav(file, kFormat, data);
    transport().open(file);
    t.document().open(file);
    ASSERT_EQ(transport().error(), DeviceError::None);
  }
  Transport& transport() { return t.w().context().transport; }
  // Runs the sound card until done has fired `count` times in all.
  void runUntil(QSignalSpy& done, qsizetype count) {
    RunCardUntil(t.virtualAudio(), [&] { return done.size() >= count; });
  }

  TestWindow t;
  QByteArray data;
};
}  // namespace

TEST_F(SelectionPlay, PlaysFromMark1ToTheFrameOfMark2) {
  // Between two milliseconds, the marks' own frames count.
  t.document().setMark(1, Mark(4003));
  t.document().setMark(2, Mark(12005));
  QSignalSpy done(&transport(), &Transport::done);
  onControlPlaySelection(t.w().context(), false);
  runUntil(done, 1);
  ASSERT_EQ(done.size(), 1);
  const QByteArray expected = data.mid(4003, 12005 - 4003);
  EXPECT_TRUE(t.virtualAudio().played().left(expected.size()) == expected);
  EXPECT_EQ(transport().positionFrames(), 12005);
  EXPECT_EQ(transport().state(), Transport::State::Stopped);
  // Without the loop, nothing starts again.
  t.virtualAudio().advance(200);
  QCoreApplication::processEvents();
  EXPECT_EQ(transport().state(), Transport::State::Stopped);
}

TEST_F(SelectionPlay, LoopsFromMark1EachTimeItReachesMark2UntilStopped) {
  t.document().setMark(1, Mark(8000));
  t.document().setMark(2, Mark(9600));
  const QByteArray expected = data.mid(8000, 1600);
  QSignalSpy done(&transport(), &Transport::done);
  onControlPlaySelection(t.w().context(), true);
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    runUntil(done, round);
    ASSERT_EQ(done.size(), round);
    EXPECT_TRUE(t.virtualAudio().played().left(expected.size()) == expected);
    t.virtualAudio().clearPlayed();
    // The next round is already under way, from mark 1.
    EXPECT_EQ(transport().state(), Transport::State::Playing);
  }
  transport().stop();
  runUntil(done, 3);
  ASSERT_EQ(done.size(), 3);
  t.virtualAudio().advance(500);
  QCoreApplication::processEvents();
  EXPECT_EQ(transport().state(), Transport::State::Stopped);
  EXPECT_EQ(done.size(), 3);
}

TEST_F(SelectionPlay, IsRefusedWithoutAStretchBetweenTheMarks) {
  const struct {
    Mark mark1, mark2;
    const char* text;
  } cases[] = {
      {Mark(), Mark(800), "マーク1がされていません"},
      {Mark(0), Mark(), "マーク2がされていません"},
      {Mark(800), Mark(800), "マーク1とマーク2の関係が不正です。再生する範囲がありません。"},
      {Mark(1600), Mark(800), "マーク1とマーク2の関係が不正です。再生する範囲がありません。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    t.dialogs.clear();
    t.document().setMark(1, c.mark1);
    t.document().setMark(2, c.mark2);
    t.dialogs.answer(MsgResult::Ok);
    onControlPlaySelection(t.w().context(), true);
    ASSERT_EQ(t.dialogs.shown().size(), 1);
    EXPECT_EQ(t.dialogs.shown()[0].box.text, QString::fromUtf8(c.text));
    EXPECT_EQ(t.dialogs.shown()[0].box.icon, MsgIcon::Information);
    EXPECT_EQ(transport().state(), Transport::State::Stopped);
  }
}
