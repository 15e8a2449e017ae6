// The transport's properties, typed commands and call orders, its states, its done()
// notification, Wait, save to the file name and the status notification.
#include <QTest>
#include <QTimer>

#include "TransportFixture.h"

namespace {

using B = Transport::Command;
using S = Transport::State;

// Drives a Transport on a virtual sound card through its direct calls and through perform(), and
// checks mode, state, position, error and signals after each step. Time on the card passes when a
// test advances it, so a play or recording stays where it is until then. From, To and Wait are set
// before a command and used up by it, so tests set them again for each use. done() is delivered by
// the event loop, which is why many checks come after processEvents() or runUntilDone(). The
// status notification runs on a real timer instead.
TEST_F(TransportTest, WithNothingOpenOnlyCloseSucceeds) {
  EXPECT_EQ(mc.mode(), mode::kNotReady);
  EXPECT_EQ(mc.length(), 0);
  for (int b = 0; b < Transport::kCommandCount; ++b) EXPECT_FALSE(enabled(static_cast<B>(b))) << b;

  const struct {
    const char* command;
    int (Transport::*run)();
    int error;
  } cases[] = {
      {"close", &Transport::close, 0},
      {"play", &Transport::play, mci::kDeviceNotReady},
      {"record", &Transport::record, mci::kDeviceNotReady},
      {"save", &Transport::save, mci::kDeviceNotReady},
      {"seek", &Transport::seek, mci::kDeviceNotReady},
      {"stop", &Transport::stop, mci::kDeviceNotReady},
      {"pause", &Transport::pause, mci::kDeviceNotReady},
      {"next", &Transport::next, mci::kDeviceNotReady},
      {"open", &Transport::open, mci::kFilenameRequired},  // the file name is still empty
  };
  for (const auto& c : cases) {
    // Each command reports its result twice, as the return value and in error(), and the two must
    // agree. A refused command leaves the transport with no file.
    EXPECT_EQ((mc.*c.run)(), c.error) << c.command;
    EXPECT_EQ(mc.error(), c.error) << c.command;
    EXPECT_EQ(mc.mode(), mode::kNotReady) << c.command;
    EXPECT_EQ(mc.state(), S::NoFile) << c.command;
  }

  // With a name set, open() gets past the check for an empty name and fails on the file itself,
  // with a different error.
  mc.setFileName(path(QStringLiteral("missing.wav")));
  mc.open();
  EXPECT_EQ(mc.error(), mci::kFileNotFound);
  EXPECT_FALSE(mc.errorMessage().isEmpty());
  EXPECT_EQ(mc.mode(), mode::kNotReady);
}

TEST_F(TransportTest, OpenGivesLengthAndButtonsFollowModeAndRecordEnabled) {
  open(writeWav(QStringLiteral("a.wav"), 1000));
  EXPECT_EQ(mc.mode(), mode::kStopped);
  EXPECT_EQ(mc.length(), 1000);
  EXPECT_EQ(mc.position(), 0);

  // Checks both directions: commands in the list must be available and all others must not, so a
  // button wrongly left on fails too.
  auto expectEnabled = [this](std::initializer_list<B> on, const char* when) {
    for (int i = 0; i < Transport::kCommandCount; ++i) {
      const B b = static_cast<B>(i);
      EXPECT_EQ(enabled(b), std::find(on.begin(), on.end(), b) != on.end()) << when << " button " << i;
    }
  };
  expectEnabled({B::Previous, B::Next, B::Play, B::Back, B::Step}, "stopped");
  mc.setRecordEnabled(true);
  expectEnabled({B::Previous, B::Next, B::Play, B::Back, B::Step, B::Record}, "stopped, recordable");

  mc.play();
  ASSERT_EQ(mc.mode(), mode::kPlaying);
  EXPECT_EQ(mc.state(), S::Playing);
  expectEnabled({B::Previous, B::Next, B::Pause, B::Back, B::Step, B::Stop}, "playing");

  mc.perform(B::Pause);
  ASSERT_EQ(mc.mode(), mode::kPaused);
  EXPECT_EQ(mc.state(), S::PlayPaused);
  expectEnabled({B::Previous, B::Next, B::Play, B::Pause, B::Back, B::Step, B::Stop}, "play paused");
  mc.perform(B::Pause);  // pressed again, it goes on
  EXPECT_EQ(mc.mode(), mode::kPlaying);

  mc.stop();
  mc.record();
  ASSERT_EQ(mc.mode(), mode::kRecording);
  EXPECT_EQ(mc.state(), S::Recording);
  // Navigation and Play are off during a recording. A paused one adds Record, as a second way to
  // go on beside Pause.
  expectEnabled({B::Pause, B::Stop}, "recording");
  mc.perform(B::Pause);
  EXPECT_EQ(mc.state(), S::RecordPaused);
  expectEnabled({B::Pause, B::Stop, B::Record}, "recording paused");

  mc.close();
  EXPECT_EQ(mc.error(), 0);
  EXPECT_EQ(mc.mode(), mode::kNotReady);
  EXPECT_EQ(mc.state(), S::NoFile);
  expectEnabled({}, "closed");
}

TEST_F(TransportTest, FormatsThatCannotBeRecordedIntoKeepRecordOff) {
  // 8000 samples of 4 bytes are 32000 bytes a second, and a tenth of that is 3200 bytes.
  const QByteArray floats(8000 * 4 / 10, '\0');  // 100 ms of 32-bit float silence
  ASSERT_TRUE(wavtest::WriteFile(path(QStringLiteral("f.wav")), wavtest::Wav(wavtest::Fmt(3, 1, kRate, 32), floats)));
  open(path(QStringLiteral("f.wav")));
  mc.setRecordEnabled(true);
  EXPECT_TRUE(enabled(B::Play));
  EXPECT_FALSE(enabled(B::Record));
  // The direct call does not go through the button, so record() has to refuse the format itself
  // and leave the file stopped.
  mc.record();
  EXPECT_NE(mc.error(), 0);
  EXPECT_EQ(mc.mode(), mode::kStopped);
}

TEST_F(TransportTest, DoneFiresOnceAfterEveryPlayHowEverItEnds) {
  open(writeWav(QStringLiteral("a.wav"), 1000));
  QSignalSpy done(&mc, &Transport::done);
  QList<int> modeAtDone;
  // Notes the mode at the moment done() arrives; read after the wait, it could already belong to a
  // later command.
  QObject::connect(&mc, &Transport::done, &mc, [&] { modeAtDone.append(mc.mode()); });

  // To its end.
  mc.play();
  ASSERT_TRUE(runUntilDone(done, 1));
  EXPECT_EQ(done.at(0).at(0).toInt(), 0);
  EXPECT_EQ(modeAtDone.value(0), mode::kStopped);
  EXPECT_EQ(mc.position(), 1000);

  // From and To apply to one play only.
  audio.clearPlayed();
  mc.setFrom(200);
  mc.setTo(400);
  mc.play();
  ASSERT_TRUE(runUntilDone(done, 2));
  // From 200 to 400 is 200 ms of sound, which must match the file's pattern starting at 200 ms.
  // left() keeps whatever the card played after the range out of the comparison.
  EXPECT_EQ(audio.played().left(200 * kBytesPerMs), wavtest::Pattern(1000 * kBytesPerMs).mid(200 * kBytesPerMs, 200 * kBytesPerMs));
  EXPECT_EQ(mc.position(), 400);
  // With To used up, this play passes 400 and runs to the end of the file.
  mc.play();
  ASSERT_TRUE(runUntilDone(done, 3));
  EXPECT_EQ(mc.position(), 1000);

  // Stopped by a command or closed: done comes from the event loop, not from inside the command.
  for (auto ender : {&Transport::stop, &Transport::close}) {
    // Opened again in each round, because close leaves nothing to play.
    open(path(QStringLiteral("a.wav")));
    mc.play();
    const int before = done.count();
    (mc.*ender)();
    EXPECT_EQ(done.count(), before) << ender;
    processEvents();
    EXPECT_EQ(done.count(), before + 1) << ender;
    EXPECT_EQ(done.last().at(0).toInt(), 0) << ender;
  }
  processEvents();
  // Three plays that ran to their end, one stopped and one closed make five.
  EXPECT_EQ(done.count(), 5);  // never twice for one play
}

TEST_F(TransportTest, SeekWhilePlayingThenPlayGoesOnFromTheNewPlace) {
  open(writeWav(QStringLiteral("a.wav"), 1000));
  QSignalSpy done(&mc, &Transport::done);
  QList<int> modeAtDone;
  QObject::connect(&mc, &Transport::done, &mc, [&] { modeAtDone.append(mc.mode()); });

  mc.play();
  // Must be read before the seek, which ends the play and with it the mode asked for here.
  const bool wasPlaying = mc.mode() == mode::kPlaying;
  mc.setTo(500);
  mc.seek();
  EXPECT_EQ(mc.error(), 0);
  EXPECT_EQ(mc.position(), 500);
  if (wasPlaying) mc.play();
  processEvents();
  // The seek ended the first play; its done() arrives with the new play already running.
  ASSERT_EQ(done.count(), 1);
  // A handler of done() therefore cannot take the signal to mean that the transport is stopped
  // now.
  EXPECT_EQ(modeAtDone.value(0), mode::kPlaying);
  ASSERT_TRUE(runUntilDone(done, 2));
  EXPECT_EQ(mc.position(), 1000);

  mc.seek();  // To was used up
  EXPECT_EQ(mc.error(), mci::kMissingParameter);
  mc.setTo(99999);  // past the end: the end
  mc.seek();
  EXPECT_EQ(mc.error(), 0);
  EXPECT_EQ(mc.position(), 1000);
}

TEST_F(TransportTest, WaitMakesOnlyTheNextCommandReturnWhenItHasFinished) {
  open(writeWav(QStringLiteral("a.wav"), 1000));
  QTimer clock;
  // With Wait set, play() does not return until the run is over, so the clock has to be advanced
  // from a timer that fires during the call. At 50 ms a tick, 20 ticks cover the file.
  QObject::connect(&clock, &QTimer::timeout, &clock, [this] { audio.advance(50); });
  clock.start(2);

  mc.setWait(true);
  mc.play();
  EXPECT_EQ(mc.error(), 0);
  EXPECT_EQ(mc.mode(), mode::kStopped);
  EXPECT_EQ(mc.position(), 1000);
  EXPECT_FALSE(mc.wait());

  // Wait was used up by the first play, so this one returns while it is still running.
  mc.setFrom(0);
  mc.play();
  EXPECT_EQ(mc.mode(), mode::kPlaying);
}

TEST_F(TransportTest, RecordNeedsRecordEnabledAndStopsItselfAtTo) {
  open(writeWav(QStringLiteral("new.wav"), 0));
  QSignalSpy done(&mc, &Transport::done);
  mc.setTo(250);
  mc.record();
  EXPECT_EQ(mc.error(), mci::kUnsupportedFunction);
  EXPECT_EQ(mc.mode(), mode::kStopped);
  // The refusal comes before any temporary file is made.
  EXPECT_TRUE(QDir(tmp()).isEmpty());

  mc.setRecordEnabled(true);
  // Set again so that the test does not depend on whether the refused record used it up.
  mc.setTo(250);
  mc.record();
  ASSERT_EQ(mc.mode(), mode::kRecording);
  ASSERT_TRUE(runUntilDone(done, 1));
  EXPECT_EQ(done.at(0).at(0).toInt(), 0);
  EXPECT_EQ(mc.mode(), mode::kStopped);
  EXPECT_EQ(mc.length(), 250);
  EXPECT_EQ(done.count(), 1);

  mc.record();  // To was used up: this one runs until stopped
  // Ten steps of 100 ms are 1000 ms, well past the 250 at which the first recording stopped.
  for (int i = 0; i < 10; ++i) audio.advance(100);
  ASSERT_EQ(mc.mode(), mode::kRecording);
  mc.stop();
  processEvents();
  EXPECT_EQ(done.count(), 2);
}

TEST_F(TransportTest, WithoutASoundCardPlayAndRecordFailAtOnce) {
  open(writeWav(QStringLiteral("a.wav"), 1000));
  mc.setRecordEnabled(true);
  QSignalSpy done(&mc, &Transport::done);
  audio.playbackFault = StreamError::NoDevice;
  audio.captureFault = StreamError::NoDevice;
  for (auto [command, run] : {std::pair{"play", &Transport::play}, std::pair{"record", &Transport::record}}) {
    mc.setWait(true);  // must not wait for a run that never started
    (mc.*run)();
    EXPECT_NE(mc.error(), 0) << command;
    EXPECT_FALSE(mc.errorMessage().isEmpty()) << command;
    EXPECT_EQ(mc.mode(), mode::kStopped) << command;
    EXPECT_TRUE(enabled(Transport::Command::Play)) << command;
  }
  processEvents();
  // Neither run started, so there is no end to announce.
  EXPECT_TRUE(done.isEmpty());

  // The card goes away during a pause: the recording ends there, with its done() and its frames.
  audio.captureFault = StreamError::None;
  mc.record();
  for (int i = 0; i < 3; ++i) audio.advance(100);
  processEvents();
  mc.pause();
  ASSERT_EQ(mc.mode(), mode::kPaused);
  audio.captureFault = StreamError::NoDevice;
  mc.perform(Transport::Command::Record);
  EXPECT_NE(mc.error(), 0);
  EXPECT_EQ(mc.mode(), mode::kStopped);
  processEvents();
  ASSERT_EQ(done.count(), 1);
  EXPECT_NE(done.at(0).at(0).toInt(), 0);
  // The three advances of 100 ms before the pause are added to the file's 1000 ms.
  EXPECT_EQ(mc.length(), 1300);
}

// File > New opens the empty template, then names the target: Save writes there.
TEST_F(TransportTest, SaveWritesTheContentToTheCurrentFileName) {
  const QString templ = writeWav(QStringLiteral("vosket.wav"), 0);
  // Kept to show later that recording and saving leave the template on disk as it was.
  const QByteArray templBytes = wavtest::ReadFile(templ);
  const QString target = path(QStringLiteral("take one.wav"));
  mc.setFileName(templ);
  mc.open();
  // A new name after open() changes only where save() writes; the open content stays.
  mc.setFileName(target);
  mc.setRecordEnabled(true);
  QSignalSpy done(&mc, &Transport::done);
  mc.setTo(500);
  mc.record();
  ASSERT_TRUE(runUntilDone(done));

  mc.setFileName(path(QStringLiteral("no such folder/x.wav")));
  mc.setWait(true);
  mc.save();
  EXPECT_NE(mc.error(), 0);
  EXPECT_EQ(mc.length(), 500);  // nothing lost: the user may try again

  mc.setFileName(target);
  // The failed save used up Wait, so it is set again for the second try.
  mc.setWait(true);
  mc.save();
  ASSERT_EQ(mc.error(), 0);
  EXPECT_EQ(wavtest::ReadFile(templ), templBytes);
  const QByteArray saved = wavtest::ReadFile(target);
  const StreamFormat format{kRate, 1, SampleType::S16};
  EXPECT_EQ(saved.size(), 44 + 36 + 500 * kBytesPerMs);  // with the room a take keeps for a ds64 chunk
  // The samples are the last thing in the file, so taking bytes from the right skips the header
  // and the reserved room. They must equal what the virtual card delivers from its first frame on.
  EXPECT_EQ(saved.right(500 * kBytesPerMs), VirtualAudioBackend::CaptureBytes(format, 0, 500 * kRate / 1000));

  // Closing and opening again reads the length from the saved file instead of from the content in
  // memory.
  mc.close();
  mc.open();
  EXPECT_EQ(mc.error(), 0);
  EXPECT_EQ(mc.length(), 500);

  mc.setFileName({});
  mc.save();
  EXPECT_EQ(mc.error(), mci::kFilenameRequired);
}

TEST_F(TransportTest, StatusUpdateRunsWhileTheIntervalIsAboveZero) {
  QSignalSpy status(&mc, &Transport::statusUpdate);
  mc.setUpdateInterval(10);  // also with nothing open
  EXPECT_TRUE(QTest::qWaitFor([&] { return status.count() >= 3; }, 2000));

  mc.setUpdateInterval(0);
  const int stoppedAt = status.count();
  // Six times the old interval, long enough for a timer still running to show itself.
  QTest::qWait(60);
  EXPECT_EQ(status.count(), stoppedAt);

  // Up to 65 seconds, without wrapping into 16 bits.
  mc.setUpdateInterval(65000);
  EXPECT_EQ(mc.updateInterval(), 65000);
  // Waiting 65 seconds is no option, so the test looks at the timer itself. It finds it by object
  // name, which has to stay "statusTimer".
  auto* timer = mc.findChild<QTimer*>(QStringLiteral("statusTimer"));
  ASSERT_NE(timer, nullptr);
  EXPECT_TRUE(timer->isActive());
  // In a signed 16-bit value 65000 would turn into -536.
  EXPECT_EQ(timer->interval(), 65000);
  // A negative interval counts as off, like 0.
  mc.setUpdateInterval(-5);
  EXPECT_FALSE(timer->isActive());
}

}  // namespace
