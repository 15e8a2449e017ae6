// SPDX-License-Identifier: GPL-3.0-or-later
// The transport's properties, typed commands and call orders, its states, its done()
// notification, waiting for a run's end, save to the file name and the status notification.
#include <QTest>
#include <QTimer>

#include "context/ErrorTexts.h"
#include "TransportFixture.h"
#include "wav/RiffReader.h"

namespace {

using B = Transport::Command;
using S = Transport::State;

// Drives a Transport against a simulated sound backend and checks what callers see: the returned
// error, error(), mode(), state(), the frame position and the signals. Time moves through
// audio.advance() or runUntilDone(), and a command's done() is queued, so the tests run the event
// loop before they count it. Each test opens a file made by writeWav(), whose second argument is
// milliseconds at 8 frames each, starts a run and follows it to its end, a stop, a fault or
// another open. mode() gives one paused value for playing and recording; state() tells the two
// apart.
TEST_F(TransportTest, WithNothingOpenOnlyCloseSucceeds) {
  EXPECT_EQ(transport.mode(), mode::kNotReady);
  EXPECT_EQ(transport.lengthFrames(), 0);
  // The command values are contiguous from 0, so a cast of the counter reaches each of them.
  for (int b = 0; b < Transport::kCommandCount; ++b) EXPECT_FALSE(enabled(static_cast<B>(b))) << b;

  // Play, save and seek get sound arguments here, so their refusal comes from having no file. An
  // open with an empty name fails for the name instead.
  const struct {
    const char* command;
    DeviceError (*run)(Transport&);
    DeviceError error;
  } cases[] = {
      {"close", [](Transport& t) { return t.close(); }, DeviceError::None},
      {"play", [](Transport& t) { return t.play(); }, DeviceError::DeviceNotReady},
      {"record", [](Transport& t) { return t.record(); }, DeviceError::DeviceNotReady},
      {"save", [](Transport& t) { return t.save(QStringLiteral("x.wav")); }, DeviceError::DeviceNotReady},
      {"seek", [](Transport& t) { return t.seek(0); }, DeviceError::DeviceNotReady},
      {"stop", [](Transport& t) { return t.stop(); }, DeviceError::DeviceNotReady},
      {"pause", [](Transport& t) { return t.pause(); }, DeviceError::DeviceNotReady},
      {"next", [](Transport& t) { return t.next(); }, DeviceError::DeviceNotReady},
      {"open", [](Transport& t) { return t.open({}); }, DeviceError::FilenameRequired},  // no file name
  };
  // One transport goes through the whole table, so each row also shows that error() is replaced by
  // the latest command, a success included.
  for (const auto& c : cases) {
    EXPECT_EQ(c.run(transport), c.error) << c.command;
    EXPECT_EQ(transport.error(), c.error) << c.command;
    EXPECT_EQ(transport.mode(), mode::kNotReady) << c.command;
    EXPECT_EQ(transport.state(), S::NoFile) << c.command;
  }

  // A name that leads to no file gives another error than an empty name, and the transport stays
  // without a file.
  transport.open(path(QStringLiteral("missing.wav")));
  EXPECT_EQ(transport.error(), DeviceError::FileNotFound);
  EXPECT_FALSE(ErrorMessage(transport).isEmpty());
  EXPECT_EQ(transport.mode(), mode::kNotReady);
}

// Walks one transport through stopped, playing, paused, recording and closed, and compares the
// complete set of enabled commands at each stop. The order matters: each step starts from the mode
// the one before it left.
TEST_F(TransportTest, OpenGivesLengthAndButtonsFollowModeAndRecordEnabled) {
  open(writeWav(QStringLiteral("a.wav"), 1000));
  EXPECT_EQ(transport.mode(), mode::kStopped);
  // 1000 ms at 8 frames per ms.
  EXPECT_EQ(transport.lengthFrames(), 8000);
  EXPECT_EQ(transport.positionFrames(), 0);

  // Checks both directions: a command in the list must be enabled and one left out must be
  // disabled. An empty list therefore means that nothing is enabled.
  auto expectEnabled = [this](std::initializer_list<B> on, const char* when) {
    for (int i = 0; i < Transport::kCommandCount; ++i) {
      const B b = static_cast<B>(i);
      EXPECT_EQ(enabled(b), std::find(on.begin(), on.end(), b) != on.end()) << when << " button " << i;
    }
  };
  expectEnabled({B::Previous, B::Next, B::Play, B::Back, B::Step}, "stopped");
  transport.setRecordEnabled(true);
  expectEnabled({B::Previous, B::Next, B::Play, B::Back, B::Step, B::Record}, "stopped, recordable");

  transport.play();
  ASSERT_EQ(transport.mode(), mode::kPlaying);
  EXPECT_EQ(transport.state(), S::Playing);
  // Play gives way to Pause and Stop, and Record is off although recording is still allowed. The
  // moves stay available during a play.
  expectEnabled({B::Previous, B::Next, B::Pause, B::Back, B::Step, B::Stop}, "playing");

  transport.perform(B::Pause);
  ASSERT_EQ(transport.mode(), mode::kPaused);
  EXPECT_EQ(transport.state(), S::PlayPaused);
  expectEnabled({B::Previous, B::Next, B::Play, B::Pause, B::Back, B::Step, B::Stop}, "play paused");
  transport.perform(B::Pause);  // pressed again, it goes on
  EXPECT_EQ(transport.mode(), mode::kPlaying);

  // Recording starts from the stopped mode. Neither result is looked at here; the assertion on the
  // mode catches a failure of either.
  transport.stop();
  transport.record();
  ASSERT_EQ(transport.mode(), mode::kRecording);
  EXPECT_EQ(transport.state(), S::Recording);
  // Unlike a play, a recording disables the moves, Previous, Next, Back and Step.
  expectEnabled({B::Pause, B::Stop}, "recording");
  transport.perform(B::Pause);
  EXPECT_EQ(transport.state(), S::RecordPaused);
  // Record joins Pause as a way to go on, as Play does when a play is paused.
  expectEnabled({B::Pause, B::Stop, B::Record}, "recording paused");

  // Closing in the middle of a paused, unsaved recording succeeds.
  transport.close();
  EXPECT_EQ(transport.error(), DeviceError::None);
  EXPECT_EQ(transport.mode(), mode::kNotReady);
  EXPECT_EQ(transport.state(), S::NoFile);
  expectEnabled({}, "closed");
}

// Recording has two conditions, the caller's permission and a format that can be recorded into.
// Here the first is given and the second is not.
TEST_F(TransportTest, FormatsThatCannotBeRecordedIntoKeepRecordOff) {
  // 6400 bytes at 8 bytes a frame are 800 frames.
  const QByteArray floats(8000 * 8 / 10, '\0');  // 100 ms of 64-bit float silence, played through the decoder
  ASSERT_TRUE(wavtest::WriteFile(path(QStringLiteral("f.wav")), wavtest::Wav(wavtest::Fmt(3, 1, kRate, 64), floats)));
  open(path(QStringLiteral("f.wav")));
  transport.setRecordEnabled(true);
  EXPECT_TRUE(enabled(B::Play));
  EXPECT_FALSE(enabled(B::Record));
  // Called directly, past the disabled button: the command itself must refuse too, and leave the
  // file open and stopped.
  transport.record();
  EXPECT_NE(transport.error(), DeviceError::None);
  EXPECT_EQ(transport.mode(), mode::kStopped);
}

// Counts done() over five plays: two that reach the file's end, one that reaches its own end
// frame, one stopped and one closed. The spy is never cleared, so the counts are running totals.
TEST_F(TransportTest, DoneFiresOnceAfterEveryPlayHowEverItEnds) {
  open(writeWav(QStringLiteral("a.wav"), 1000));
  QSignalSpy done(&transport, &Transport::done);
  QList<int> modeAtDone;
  // Reads the mode inside the signal, as a program's own handler would see it. Read after
  // runUntilDone(), it could already be a later one.
  QObject::connect(&transport, &Transport::done, &transport, [&] { modeAtDone.append(transport.mode()); });

  // To its end.
  transport.play();
  ASSERT_TRUE(runUntilDone(done, 1));
  EXPECT_EQ(done.at(0).at(0).value<DeviceError>(), DeviceError::None);
  EXPECT_EQ(modeAtDone.value(0), mode::kStopped);
  EXPECT_EQ(transport.positionFrames(), 8000);

  // A play's from and to apply to that play only.
  audio.clearPlayed();
  // Frames 1600 to 3200 are 200 ms to 400 ms. The played bytes were cleared first, so the
  // comparison starts at this play's first byte.
  transport.play(1600, 3200);
  ASSERT_TRUE(runUntilDone(done, 2));
  // Only the first 200 ms are compared; the length of what the backend took is not checked here.
  EXPECT_EQ(audio.played().left(200 * kBytesPerMs), wavtest::Pattern(1000 * kBytesPerMs).mid(200 * kBytesPerMs, 200 * kBytesPerMs));
  EXPECT_EQ(transport.positionFrames(), 3200);
  // Goes on from 3200 and reaches 8000, which shows that the earlier end frame is forgotten.
  transport.play();
  ASSERT_TRUE(runUntilDone(done, 3));
  EXPECT_EQ(transport.positionFrames(), 8000);

  // Stopped by a command or closed: done comes from the event loop, not from inside the command.
  for (auto ender : {&Transport::stop, &Transport::close}) {
    // Opened again in both passes, so neither depends on the position or the file left by what ran
    // before.
    open(path(QStringLiteral("a.wav")));
    transport.play();
    // Taken after play() and before the ending command, so a done() sent from inside that command
    // would show as a difference.
    const int before = done.count();
    (transport.*ender)();
    EXPECT_EQ(done.count(), before) << ender;
    processEvents();
    EXPECT_EQ(done.count(), before + 1) << ender;
    EXPECT_EQ(done.last().at(0).value<DeviceError>(), DeviceError::None) << ender;
  }
  processEvents();
  // Three plays that ran out and two that were ended early.
  EXPECT_EQ(done.count(), 5);  // never twice for one play
}

// A seek ends the running play, so a caller who wants the sound to go on remembers the mode before
// it and calls play() again after.
TEST_F(TransportTest, SeekWhilePlayingThenPlayGoesOnFromTheNewPlace) {
  open(writeWav(QStringLiteral("a.wav"), 1000));
  QSignalSpy done(&transport, &Transport::done);
  QList<int> modeAtDone;
  QObject::connect(&transport, &Transport::done, &transport, [&] { modeAtDone.append(transport.mode()); });

  transport.play();
  const bool wasPlaying = transport.mode() == mode::kPlaying;
  transport.seek(4000);
  EXPECT_EQ(transport.error(), DeviceError::None);
  EXPECT_EQ(transport.positionFrames(), 4000);
  if (wasPlaying) transport.play();
  processEvents();
  // The seek ended the first play; its done() arrives with the new play already running.
  ASSERT_EQ(done.count(), 1);
  // A handler of done() must not take the signal to mean that the transport is stopped: a newer
  // play may be running by then.
  EXPECT_EQ(modeAtDone.value(0), mode::kPlaying);
  ASSERT_TRUE(runUntilDone(done, 2));
  EXPECT_EQ(transport.positionFrames(), 8000);

  // Past either end: that end.
  transport.seek(4000);
  // The seek to 4000 just before makes the move to 0 visible. A frame outside the file is no
  // error; it is brought to the nearest end.
  transport.seek(-1);
  EXPECT_EQ(transport.error(), DeviceError::None);
  EXPECT_EQ(transport.positionFrames(), 0);
  transport.seek(99999);
  EXPECT_EQ(transport.error(), DeviceError::None);
  EXPECT_EQ(transport.positionFrames(), 8000);
}

// play() only starts a run; waitForEnd() is the separate step that blocks until it is over.
TEST_F(TransportTest, WaitForEndReturnsWhenTheRunHasFinishedAndPlayReturnsAtOnce) {
  open(writeWav(QStringLiteral("a.wav"), 1000));
  QTimer clock;
  // Each tick moves the sound 50 ms, so the 1000 ms file takes 20 ticks. The timer fires only from
  // an event loop, so waitForEnd() has to keep events running while it waits.
  QObject::connect(&clock, &QTimer::timeout, &clock, [this] { audio.advance(50); });
  clock.start(2);

  transport.play();
  EXPECT_EQ(transport.mode(), mode::kPlaying);
  EXPECT_EQ(transport.waitForEnd(), DeviceError::None);
  EXPECT_EQ(transport.mode(), mode::kStopped);
  EXPECT_EQ(transport.positionFrames(), 8000);

  transport.play(0);
  EXPECT_EQ(transport.mode(), mode::kPlaying);
}

// Covers the refusal without permission, a recording with an end frame, and one without.
TEST_F(TransportTest, RecordNeedsRecordEnabledAndStopsItselfAtTo) {
  open(writeWav(QStringLiteral("new.wav"), 0));
  QSignalSpy done(&transport, &Transport::done);
  transport.record(std::nullopt, 2000);
  EXPECT_EQ(transport.error(), DeviceError::UnsupportedFunction);
  EXPECT_EQ(transport.mode(), mode::kStopped);
  // The refusal comes before anything is written: the temporary folder is still empty.
  EXPECT_TRUE(QDir(tmp()).isEmpty());

  transport.setRecordEnabled(true);
  transport.record(std::nullopt, 2000);
  ASSERT_EQ(transport.mode(), mode::kRecording);
  ASSERT_TRUE(runUntilDone(done, 1));
  EXPECT_EQ(done.at(0).at(0).value<DeviceError>(), DeviceError::None);
  EXPECT_EQ(transport.mode(), mode::kStopped);
  EXPECT_EQ(transport.lengthFrames(), 2000);
  EXPECT_EQ(done.count(), 1);

  transport.record();  // no to frame: this one runs until stopped
  // 1000 ms are 8000 frames, far beyond the 2000 of the recording before, so that limit has not
  // carried over.
  for (int i = 0; i < 10; ++i) audio.advance(100);
  ASSERT_EQ(transport.mode(), mode::kRecording);
  transport.stop();
  processEvents();
  EXPECT_EQ(done.count(), 2);
}

// Separates a run that never starts, which reports through its command's error alone, from one
// that fails after it started, which also sends done().
TEST_F(TransportTest, WithoutASoundCardPlayAndRecordFailAtOnce) {
  open(writeWav(QStringLiteral("a.wav"), 1000));
  transport.setRecordEnabled(true);
  QSignalSpy done(&transport, &Transport::done);
  audio.playbackFault = StreamError::NoDevice;
  audio.captureFault = StreamError::NoDevice;
  for (bool recording : {false, true}) {
    const char* command = recording ? "record" : "play";
    if (recording) transport.record();
    else transport.play();
    EXPECT_NE(transport.error(), DeviceError::None) << command;
    EXPECT_EQ(transport.waitForEnd(), DeviceError::None) << command;  // no run started: nothing to wait for
    EXPECT_FALSE(ErrorMessage(transport).isEmpty()) << command;
    EXPECT_EQ(transport.mode(), mode::kStopped) << command;
    EXPECT_TRUE(enabled(Transport::Command::Play)) << command;
  }
  processEvents();
  // Neither failed start has queued a done(), even after the events are processed.
  EXPECT_TRUE(done.isEmpty());

  // The card goes away during a pause: the recording ends there, with its done() and its frames.
  audio.captureFault = StreamError::None;
  transport.record();
  // 3 times 100 ms are 2400 frames, the part that must survive the fault below.
  for (int i = 0; i < 3; ++i) audio.advance(100);
  processEvents();
  transport.pause();
  ASSERT_EQ(transport.mode(), mode::kPaused);
  // Set while paused, so the fault is met when Record tries to go on.
  audio.captureFault = StreamError::NoDevice;
  transport.perform(Transport::Command::Record);
  EXPECT_NE(transport.error(), DeviceError::None);
  EXPECT_EQ(transport.mode(), mode::kStopped);
  processEvents();
  ASSERT_EQ(done.count(), 1);
  EXPECT_NE(done.at(0).at(0).value<DeviceError>(), DeviceError::None);
  // The 2400 frames taken before the pause are kept in addition to the file's 8000.
  EXPECT_EQ(transport.lengthFrames(), 8000 + 2400);
}

// File > New opens the empty template for a recording meant for the target: Save writes there.
TEST_F(TransportTest, SaveWritesTheContentToTheFileNamed) {
  const QString templ = writeWav(QStringLiteral("vosket.wav"), 0);
  // Read before the recording, to show later that neither it nor the save touched the template.
  const QByteArray templBytes = wavtest::ReadFile(templ);
  const QString target = path(QStringLiteral("take one.wav"));
  transport.open(templ);
  transport.setRecordingTarget(target);
  transport.setRecordEnabled(true);
  QSignalSpy done(&transport, &Transport::done);
  transport.record(std::nullopt, 4000);
  ASSERT_TRUE(runUntilDone(done));

  transport.save(path(QStringLiteral("no such folder/x.wav")));
  EXPECT_NE(transport.error(), DeviceError::None);
  EXPECT_EQ(transport.lengthFrames(), 4000);  // nothing lost: the user may try again

  transport.save(target);
  ASSERT_EQ(transport.error(), DeviceError::None);
  EXPECT_EQ(wavtest::ReadFile(templ), templBytes);
  const QByteArray saved = wavtest::ReadFile(target);
  const StreamFormat format{kRate, 1, SampleType::S16};
  // At 16 bytes per ms the samples take 8000 bytes, so the file has 8080.
  EXPECT_EQ(saved.size(), 44 + 36 + 500 * kBytesPerMs);  // with the room a take keeps for a ds64 chunk
  EXPECT_EQ(saved.right(500 * kBytesPerMs), VirtualAudioBackend::CaptureBytes(format, 0, 500 * kRate / 1000));

  transport.close();
  // Opening the saved file again shows that its header gives the same length.
  transport.open(target);
  EXPECT_EQ(transport.error(), DeviceError::None);
  EXPECT_EQ(transport.lengthFrames(), 4000);

  transport.save({});
  EXPECT_EQ(transport.error(), DeviceError::FilenameRequired);
}

// The status timer runs only while a run plays or records and the interval is above zero: stopped,
// paused or with nothing open, nothing moves and the program sleeps.
TEST_F(TransportTest, StatusUpdateRunsWhileARunMovesAndTheIntervalIsAboveZero) {
  // Found by its object name, so that name must stay with the timer.
  auto* timer = transport.findChild<QTimer*>(QStringLiteral("statusTimer"));
  ASSERT_NE(timer, nullptr);
  QSignalSpy status(&transport, &Transport::statusUpdate);
  transport.setUpdateInterval(10);
  EXPECT_FALSE(timer->isActive()) << "nothing open";
  // 100 seconds of sound, so that the play's own end does not interfere with the steps below.
  open(writeWav(QStringLiteral("a.wav"), 100000));
  EXPECT_FALSE(timer->isActive()) << "stopped";
  transport.play();
  EXPECT_TRUE(timer->isActive());
  EXPECT_TRUE(QTest::qWaitFor([&] { return status.count() >= 3; }, 2000));
  transport.pause();
  EXPECT_FALSE(timer->isActive()) << "paused";
  transport.pause();
  EXPECT_TRUE(timer->isActive()) << "resumed";

  transport.setUpdateInterval(0);
  EXPECT_FALSE(timer->isActive());

  // Up to 65 seconds, without wrapping into 16 bits.
  transport.setUpdateInterval(65000);
  // 65000 is above 32767, the most a signed 16-bit value holds.
  EXPECT_EQ(transport.updateInterval(), 65000);
  // The play never stopped, so an interval above zero starts the timer again without a new
  // command.
  EXPECT_TRUE(timer->isActive());
  EXPECT_EQ(timer->interval(), 65000);
  transport.setUpdateInterval(-5);
  EXPECT_FALSE(timer->isActive());
  // Set back above zero so that the stop, not the interval, is what turns the timer off.
  transport.setUpdateInterval(10);
  transport.stop();
  EXPECT_FALSE(timer->isActive()) << "the play's end";
}

}  // namespace

// A file refused for where it is or for its header leaves the transport as it was, a play going
// on; the refusal says why, from the one read of the header the open makes.
TEST_F(TransportTest, ARefusedFileLeavesTheOpenFileAndItsPlay) {
  const QString good = writeWav(QStringLiteral("good.wav"), 3000);
  ASSERT_TRUE(wavtest::WriteFile(path(QStringLiteral("text.wav")), "not a wave file"));
  // Twelve bytes with the RIFF and WAVE marks and no chunk after them: it passes as RIFF and fails
  // at the search for the format chunk.
  ASSERT_TRUE(wavtest::WriteFile(path(QStringLiteral("nodata.wav")), QByteArray("RIFF") + QByteArray(4, '\x04') + "WAVE"));
  open(good);
  const QString opened = transport.device().path();
  ASSERT_EQ(transport.play(), DeviceError::None);
  // The first two rows fail on access, so no header error is given; the last two can be read and
  // fail on the header.
  const struct {
    const char* name;
    WavFileRefusal refusal;
  } cases[] = {
      {"missing.wav", {WavFileAccess::Missing, WavHeaderError::None}},
      {".", {WavFileAccess::Unreadable, WavHeaderError::None}},
      {"text.wav", {WavFileAccess::Readable, WavHeaderError::NotRiff}},
      {"nodata.wav", {WavFileAccess::Readable, WavHeaderError::FmtDescend}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // New for each row, so no result of the row before can pass for this one's.
    WavFileRefusal refused;
    EXPECT_NE(transport.open(path(QString::fromUtf8(c.name)), &refused), DeviceError::None);
    EXPECT_EQ(refused.access, c.refusal.access);
    EXPECT_EQ(refused.header, c.refusal.header);
    EXPECT_EQ(transport.state(), Transport::State::Playing);
    EXPECT_EQ(transport.device().path(), opened);
  }
  // A file whose header reads is taken: the play ends (its done() follows).
  QSignalSpy done(&transport, &Transport::done);
  WavFileRefusal refused;
  EXPECT_EQ(transport.open(good, &refused), DeviceError::None);
  EXPECT_FALSE(refused.refused());
  EXPECT_EQ(transport.state(), Transport::State::Stopped);
  // wait() counts only a signal that arrives while it waits, so done() must come from the event
  // loop and not from inside open().
  EXPECT_TRUE(done.wait(2000));
}
