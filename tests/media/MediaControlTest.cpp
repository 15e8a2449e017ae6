// The media control's properties, commands and call orders, its done() notification, Wait, Save
// to FileName and the status notification.
#include <QTest>
#include <QTimer>

#include "MediaControlFixture.h"

namespace {

using B = MediaControl::Button;

// Drives the control by setting properties and then a command, and checks the error, mode,
// position and buttons that follow. From, To and Wait serve one command, so tests set them again
// before each command that needs them. Runs progress when a test advances the virtual sound card,
// and done() after a Stop or Close needs the event loop, so tests process events before counting
// it. Failures are read from Error() after the command, and for a run that did start also from the
// argument of done().
TEST_F(MediaControlTest, WithNothingOpenOnlyCloseSucceeds) {
  EXPECT_EQ(mc.Mode(), mode::kNotReady);
  EXPECT_EQ(mc.Length(), 0);
  for (int b = 0; b < MediaControl::kButtonCount; ++b) EXPECT_FALSE(enabled(static_cast<B>(b))) << b;

  const struct {
    const char* command;
    int error;
  } cases[] = {
      {"Close", 0},
      {"CLOSE", 0},
      {"play", mci::kDeviceNotReady},
      {"Record", mci::kDeviceNotReady},
      {"Save", mci::kDeviceNotReady},
      {"seek", mci::kDeviceNotReady},
      {"Stop", mci::kDeviceNotReady},
      {"Pause", mci::kDeviceNotReady},
      {"Next", mci::kDeviceNotReady},
      {"Eject", mci::kUnrecognizedCommand},
      {"Open", mci::kFilenameRequired},  // FileName is still empty
  };
  for (const auto& c : cases) {
    mc.setCommand(QString::fromLatin1(c.command));
    EXPECT_EQ(mc.Error(), c.error) << c.command;
    EXPECT_EQ(mc.Mode(), mode::kNotReady) << c.command;
  }

  // A name alone changes nothing; the error appears when Open tries the file.
  mc.setFileName(path(QStringLiteral("missing.wav")));
  mc.setCommand(QStringLiteral("open"));
  EXPECT_EQ(mc.Error(), mci::kFileNotFound);
  EXPECT_FALSE(mc.ErrorMessage().isEmpty());
  EXPECT_EQ(mc.Mode(), mode::kNotReady);
}

TEST_F(MediaControlTest, OpenGivesLengthAndButtonsFollowModeAndRecordEnabled) {
  open(writeWav(QStringLiteral("a.wav"), 1000));
  EXPECT_EQ(mc.Mode(), mode::kStopped);
  EXPECT_EQ(mc.Length(), 1000);
  EXPECT_EQ(mc.Position(), 0);

  // Checks both directions: a listed button must be enabled and one left out must be disabled, so
  // a button enabled by mistake fails too.
  auto expectEnabled = [this](std::initializer_list<B> on, const char* when) {
    for (int i = 0; i < MediaControl::kButtonCount; ++i) {
      const B b = static_cast<B>(i);
      EXPECT_EQ(enabled(b), std::find(on.begin(), on.end(), b) != on.end()) << when << " button " << i;
    }
  };
  expectEnabled({B::Prev, B::Next, B::Play, B::Back, B::Step}, "stopped");
  mc.setRecordEnabled(true);
  expectEnabled({B::Prev, B::Next, B::Play, B::Back, B::Step, B::Record}, "stopped, recordable");

  mc.setCommand(QStringLiteral("PLAY"));
  ASSERT_EQ(mc.Mode(), mode::kPlaying);
  expectEnabled({B::Prev, B::Next, B::Pause, B::Back, B::Step, B::Stop}, "playing");

  mc.press(B::Pause);
  ASSERT_EQ(mc.Mode(), mode::kPaused);
  expectEnabled({B::Prev, B::Next, B::Play, B::Pause, B::Back, B::Step, B::Stop}, "play paused");
  mc.press(B::Pause);  // pressed again, it goes on
  EXPECT_EQ(mc.Mode(), mode::kPlaying);

  mc.setCommand(QStringLiteral("Stop"));
  mc.setCommand(QStringLiteral("Record"));
  ASSERT_EQ(mc.Mode(), mode::kRecording);
  expectEnabled({B::Pause, B::Stop}, "recording");
  mc.press(B::Pause);
  // A paused recording offers Record as a second way to go on, but still neither Play nor the
  // moves, unlike a paused play.
  expectEnabled({B::Pause, B::Stop, B::Record}, "recording paused");

  mc.setCommand(QStringLiteral("Close"));
  EXPECT_EQ(mc.Error(), 0);
  EXPECT_EQ(mc.Mode(), mode::kNotReady);
  expectEnabled({}, "closed");
}

TEST_F(MediaControlTest, FormatsThatCannotBeRecordedIntoKeepRecordOff) {
  // 800 frames of 4 bytes make 3200 bytes. Format tag 3 in the header below marks them as floating
  // point.
  const QByteArray floats(8000 * 4 / 10, '\0');  // 100 ms of 32-bit float silence
  ASSERT_TRUE(wavtest::WriteFile(path(QStringLiteral("f.wav")), wavtest::Wav(wavtest::Fmt(3, 1, kRate, 32), floats)));
  open(path(QStringLiteral("f.wav")));
  mc.setRecordEnabled(true);
  EXPECT_TRUE(enabled(B::Play));
  EXPECT_FALSE(enabled(B::Record));
  mc.setCommand(QStringLiteral("Record"));
  // The command is refused even though setRecordEnabled(true) was called, so the format decides as
  // well as the property.
  EXPECT_NE(mc.Error(), 0);
  EXPECT_EQ(mc.Mode(), mode::kStopped);
}

TEST_F(MediaControlTest, DoneFiresOnceAfterEveryPlayHowEverItEnds) {
  open(writeWav(QStringLiteral("a.wav"), 1000));
  QSignalSpy done(&mc, &MediaControl::done);
  QList<int> modeAtDone;
  // The spy keeps the signal's arguments but not the mode, so this handler notes the mode at the
  // moment done() is emitted.
  QObject::connect(&mc, &MediaControl::done, &mc, [&] { modeAtDone.append(mc.Mode()); });

  // To its end.
  mc.setCommand(QStringLiteral("play"));
  ASSERT_TRUE(runUntilDone(done, 1));
  EXPECT_EQ(done.at(0).at(0).toInt(), 0);
  EXPECT_EQ(modeAtDone.value(0), mode::kStopped);
  EXPECT_EQ(mc.Position(), 1000);

  // From and To apply to one play only.
  audio.clearPlayed();
  mc.setFrom(200);
  mc.setTo(400);
  mc.setCommand(QStringLiteral("PLAY"));
  ASSERT_TRUE(runUntilDone(done, 2));
  // At 16 bytes per ms, 200 ms is 3200 bytes: what was played must match the file's data from byte
  // 3200 to 6400. clearPlayed() above removed the first play's bytes, which would otherwise come
  // first.
  EXPECT_EQ(audio.played().left(200 * kBytesPerMs), wavtest::Pattern(1000 * kBytesPerMs).mid(200 * kBytesPerMs, 200 * kBytesPerMs));
  EXPECT_EQ(mc.Position(), 400);
  mc.setCommand(QStringLiteral("PLAY"));
  ASSERT_TRUE(runUntilDone(done, 3));
  // No From or To was set for this play, so it went on from 400 to the end of the file instead of
  // stopping at 400 again.
  EXPECT_EQ(mc.Position(), 1000);

  // Stopped by a command or closed: done comes from the event loop, not from inside the command.
  for (const char* ender : {"Stop", "Close"}) {
    open(path(QStringLiteral("a.wav")));
    mc.setCommand(QStringLiteral("play"));
    const int before = done.count();
    mc.setCommand(QString::fromLatin1(ender));
    // A handler of done() may issue commands itself, so the count must not change before the ender
    // has returned.
    EXPECT_EQ(done.count(), before) << ender;
    processEvents();
    EXPECT_EQ(done.count(), before + 1) << ender;
    EXPECT_EQ(done.last().at(0).toInt(), 0) << ender;
  }
  processEvents();
  // Three plays that reached their end or their To, plus one for each of the two enders.
  EXPECT_EQ(done.count(), 5);  // never twice for one play
}

TEST_F(MediaControlTest, SeekWhilePlayingThenPlayGoesOnFromTheNewPlace) {
  open(writeWav(QStringLiteral("a.wav"), 1000));
  QSignalSpy done(&mc, &MediaControl::done);
  QList<int> modeAtDone;
  QObject::connect(&mc, &MediaControl::done, &mc, [&] { modeAtDone.append(mc.Mode()); });

  mc.setCommand(QStringLiteral("PLAY"));
  // Must be read before the seek, which ends the play and would leave nothing to tell that it had
  // been running.
  const bool wasPlaying = mc.Mode() == mode::kPlaying;
  mc.setTo(500);
  mc.setCommand(QStringLiteral("seek"));
  EXPECT_EQ(mc.Error(), 0);
  EXPECT_EQ(mc.Position(), 500);
  if (wasPlaying) mc.setCommand(QStringLiteral("PLAY"));
  processEvents();
  // The seek ended the first play; its done() arrives with the new play already running.
  ASSERT_EQ(done.count(), 1);
  EXPECT_EQ(modeAtDone.value(0), mode::kPlaying);
  // The count includes the done() of the interrupted play, so the second one belongs to the play
  // that started at 500.
  ASSERT_TRUE(runUntilDone(done, 2));
  EXPECT_EQ(mc.Position(), 1000);

  mc.setCommand(QStringLiteral("seek"));  // To was used up
  EXPECT_EQ(mc.Error(), mci::kMissingParameter);
  mc.setTo(99999);  // past the end: the end
  mc.setCommand(QStringLiteral("seek"));
  EXPECT_EQ(mc.Error(), 0);
  EXPECT_EQ(mc.Position(), 1000);
}

TEST_F(MediaControlTest, WaitMakesOnlyTheNextCommandReturnWhenItHasFinished) {
  open(writeWav(QStringLiteral("a.wav"), 1000));
  QTimer clock;
  // This timer moves the sound card while PLAY waits, so the wait has to keep processing events or
  // it would never end. At 50 ms a tick, the 1000 ms file needs about 20 ticks.
  QObject::connect(&clock, &QTimer::timeout, &clock, [this] { audio.advance(50); });
  clock.start(2);

  mc.setWait(true);
  mc.setCommand(QStringLiteral("PLAY"));
  EXPECT_EQ(mc.Error(), 0);
  EXPECT_EQ(mc.Mode(), mode::kStopped);
  EXPECT_EQ(mc.Position(), 1000);
  // The finished command cleared Wait, which is why the next PLAY returns while still running.
  EXPECT_FALSE(mc.Wait());

  // The position is at the end after the first play, so From names the start for the second.
  mc.setFrom(0);
  mc.setCommand(QStringLiteral("PLAY"));
  EXPECT_EQ(mc.Mode(), mode::kPlaying);
}

TEST_F(MediaControlTest, RecordNeedsRecordEnabledAndStopsItselfAtTo) {
  open(writeWav(QStringLiteral("new.wav"), 0));
  QSignalSpy done(&mc, &MediaControl::done);
  mc.setTo(250);
  mc.setCommand(QStringLiteral("Record"));
  EXPECT_EQ(mc.Error(), mci::kUnsupportedFunction);
  EXPECT_EQ(mc.Mode(), mode::kStopped);
  // A refused recording must not leave a work file behind in TMP.
  EXPECT_TRUE(QDir(tmp()).isEmpty());

  mc.setRecordEnabled(true);
  // Set again so that this recording has its end whatever the refused command did with the earlier
  // value.
  mc.setTo(250);
  mc.setCommand(QStringLiteral("record"));
  ASSERT_EQ(mc.Mode(), mode::kRecording);
  ASSERT_TRUE(runUntilDone(done, 1));
  EXPECT_EQ(done.at(0).at(0).toInt(), 0);
  EXPECT_EQ(mc.Mode(), mode::kStopped);
  EXPECT_EQ(mc.Length(), 250);
  EXPECT_EQ(done.count(), 1);

  mc.setCommand(QStringLiteral("Record"));  // To was used up: this one runs until stopped
  // Advances 1000 ms, well past the earlier To of 250, to show that the old limit no longer
  // applies.
  for (int i = 0; i < 10; ++i) audio.advance(100);
  ASSERT_EQ(mc.Mode(), mode::kRecording);
  mc.setCommand(QStringLiteral("Stop"));
  processEvents();
  EXPECT_EQ(done.count(), 2);
}

TEST_F(MediaControlTest, WithoutASoundCardPlayAndRecordFailAtOnce) {
  open(writeWav(QStringLiteral("a.wav"), 1000));
  mc.setRecordEnabled(true);
  QSignalSpy done(&mc, &MediaControl::done);
  audio.playbackFault = StreamError::NoDevice;
  audio.captureFault = StreamError::NoDevice;
  for (const char* command : {"PLAY", "Record"}) {
    mc.setWait(true);  // must not wait for a run that never started
    mc.setCommand(QString::fromLatin1(command));
    EXPECT_NE(mc.Error(), 0) << command;
    EXPECT_FALSE(mc.ErrorMessage().isEmpty()) << command;
    EXPECT_EQ(mc.Mode(), mode::kStopped) << command;
    EXPECT_TRUE(enabled(MediaControl::Button::Play)) << command;
  }
  // Gives a queued done() the chance to arrive before its absence is checked: a run that never
  // started must not announce an end.
  processEvents();
  EXPECT_TRUE(done.isEmpty());

  // The card goes away during a pause: the recording ends there, with its done() and its frames.
  audio.captureFault = StreamError::None;
  mc.setCommand(QStringLiteral("Record"));
  for (int i = 0; i < 3; ++i) audio.advance(100);
  processEvents();
  mc.setCommand(QStringLiteral("Pause"));
  ASSERT_EQ(mc.Mode(), mode::kPaused);
  // Set while paused, so the fault is met when Record tries to go on and not while frames are
  // being captured.
  audio.captureFault = StreamError::NoDevice;
  mc.press(MediaControl::Button::Record);
  EXPECT_NE(mc.Error(), 0);
  EXPECT_EQ(mc.Mode(), mode::kStopped);
  processEvents();
  ASSERT_EQ(done.count(), 1);
  EXPECT_NE(done.at(0).at(0).toInt(), 0);
  // The three advances of 100 ms are kept on top of the file's 1000 ms, although the recording
  // ended with an error.
  EXPECT_EQ(mc.Length(), 1300);
}

// File > New opens the empty template, then names the target: Save writes there.
TEST_F(MediaControlTest, SaveWritesTheContentToTheCurrentFileName) {
  const QString templ = writeWav(QStringLiteral("vosket.wav"), 0);
  // Kept for comparison after the save, which must leave the template untouched.
  const QByteArray templBytes = wavtest::ReadFile(templ);
  const QString target = path(QStringLiteral("take one.wav"));
  mc.setFileName(templ);
  mc.setCommand(QStringLiteral("Open"));
  // Changing FileName after Open leaves the opened content in place; it only decides where Save
  // writes.
  mc.setFileName(target);
  mc.setRecordEnabled(true);
  QSignalSpy done(&mc, &MediaControl::done);
  mc.setTo(500);
  mc.setCommand(QStringLiteral("Record"));
  ASSERT_TRUE(runUntilDone(done));

  mc.setFileName(path(QStringLiteral("no such folder/x.wav")));
  mc.setWait(true);
  mc.setCommand(QStringLiteral("Save"));
  EXPECT_NE(mc.Error(), 0);
  EXPECT_EQ(mc.Length(), 500);  // nothing lost: the user may try again

  mc.setFileName(target);
  mc.setWait(true);
  mc.setCommand(QStringLiteral("Save"));
  ASSERT_EQ(mc.Error(), 0);
  EXPECT_EQ(wavtest::ReadFile(templ), templBytes);
  const QByteArray saved = wavtest::ReadFile(target);
  const StreamFormat format{kRate, 1, SampleType::S16};
  // A 44-byte header and 500 ms of 16 bytes each: 8044 bytes. The data must equal the first 4000
  // frames the virtual card supplied.
  EXPECT_EQ(saved.size(), 44 + 500 * kBytesPerMs);
  EXPECT_EQ(saved.right(500 * kBytesPerMs), VirtualAudioBackend::CaptureBytes(format, 0, 500 * kRate / 1000));

  // Opening again reads the saved file from disk, so the length below no longer comes from the
  // recording in memory.
  mc.setCommand(QStringLiteral("Close"));
  mc.setCommand(QStringLiteral("Open"));
  EXPECT_EQ(mc.Error(), 0);
  EXPECT_EQ(mc.Length(), 500);

  mc.setFileName({});
  mc.setCommand(QStringLiteral("Save"));
  EXPECT_EQ(mc.Error(), mci::kFilenameRequired);
}

TEST_F(MediaControlTest, StatusUpdateRunsWhileTheIntervalIsAboveZero) {
  QSignalSpy status(&mc, &MediaControl::statusUpdate);
  mc.setUpdateInterval(10);  // also with nothing open
  EXPECT_TRUE(QTest::qWaitFor([&] { return status.count() >= 3; }, 2000));

  mc.setUpdateInterval(0);
  const int stoppedAt = status.count();
  // Six of the former 10 ms intervals, long enough for a timer still running to show itself.
  QTest::qWait(60);
  EXPECT_EQ(status.count(), stoppedAt);

  // Up to 65 seconds, without wrapping into 16 bits.
  mc.setUpdateInterval(65000);
  // Kept in a signed 16-bit value, 65000 would turn into -536.
  EXPECT_EQ(mc.UpdateInterval(), 65000);
  // Looked up by object name, so the timer must stay a descendant of the control and keep this
  // name.
  auto* timer = mc.findChild<QTimer*>(QStringLiteral("statusTimer"));
  ASSERT_NE(timer, nullptr);
  EXPECT_TRUE(timer->isActive());
  EXPECT_EQ(timer->interval(), 65000);
  // A negative interval turns the notification off just as 0 does.
  mc.setUpdateInterval(-5);
  EXPECT_FALSE(timer->isActive());
}

}  // namespace
