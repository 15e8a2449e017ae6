// SPDX-License-Identifier: GPL-3.0-or-later
// The sound-server backend against the private PulseAudio server of tests/e2e/test_pulse_backend.sh,
// which sets up (descriptions in quotes):
//   vosket_out      "Null Output", the default sink
//   vosket_tone     "Null Output", played by a 440 Hz sine; its monitor is the default source
//   vosket_tone880  "Tone 880", played by an 880 Hz sine
//   vosket_side     "Side Speakers", silent
// The script runs WithServer.*, then ServerGoesAway.* (which ends the server), then WithoutServer.*
// with no server to reach.
#include <gtest/gtest.h>
#include <pulse/version.h>

#include <QProcess>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <vector>

#include "platform/AudioBackend.h"
#include "platform/PulseAudioBackend.h"

namespace {
constexpr int kRate = 44100;
// Names no device, like the rows below whose device string is empty, so the streams opened with it
// leave the choice to the server.
const StreamFormat kMono{kRate, 1, SampleType::S16};

StreamFormat MonoOn(const char* device) { return {kRate, 1, SampleType::S16, QString::fromUtf8(device)}; }

// Polls until done() holds or ten seconds have passed.
template <class Done>
bool WaitUntil(Done done) {
  // The steady clock keeps the limit right even when the system time is changed during a test.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The condition is tested before the clock, so one that already holds returns true without a
  // sleep. A false return therefore means it failed after the deadline had passed.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    QThread::msleep(10);
  }
  return true;
}

// Keeps the first frames it is given, in a buffer allocated before the stream starts.
class Recorder final : public StreamClient {
 public:
  // The buffer takes its full size here, so process() never allocates. With completeWhenFull the
  // full buffer ends the stream; without it the stream runs on and later input is dropped, until
  // the test stops it.
  explicit Recorder(qint64 frames, bool completeWhenFull = true)
      : samples_(static_cast<size_t>(frames)), completeWhenFull_(completeWhenFull) {}
  Result process(const void* input, void*, unsigned long frames) override {
    // A relaxed load is enough because process() is the only writer of count_.
    const size_t have = count_.load(std::memory_order_relaxed);
    // Clamps to the room left: with 88000 of 88200 frames held and 441 arriving, 200 are copied.
    // Once the buffer is full this is 0 and nothing is written past its end.
    const size_t n = std::min<size_t>(frames, samples_.size() - have);
    std::copy_n(static_cast<const qint16*>(input), n, samples_.begin() + static_cast<std::ptrdiff_t>(have));
    // The release store comes after the copy and pairs with the acquire in count(), so a thread
    // that reads a count also sees the samples below it.
    count_.store(have + n, std::memory_order_release);
    return completeWhenFull_ && have + n == samples_.size() ? Complete : Continue;
  }
  size_t count() const { return count_.load(std::memory_order_acquire); }
  // Hands out the whole buffer, whatever the count: frames not yet recorded are zeros and analyse
  // as silence. The tests stop the stream before they read it.
  const std::vector<qint16>& samples() const { return samples_; }

 private:
  std::vector<qint16> samples_;
  bool completeWhenFull_;
  std::atomic<size_t> count_{0};
};

// Plays a sine of hz for frames frames, or for ever when frames is 0.
class TonePlayer final : public StreamClient {
 public:
  // step_ is the phase advance per frame in radians; 440 Hz gives about 0.0627.
  TonePlayer(double hz, qint64 frames) : step_(2 * M_PI * hz / kRate), frames_(frames) {}
  Result process(const void*, void* output, unsigned long frames) override {
    auto* out = static_cast<qint16*>(output);
    for (unsigned long i = 0; i < frames; ++i) {
      const bool sounding = frames_ == 0 || played_ < frames_;
      // The phase comes from the running total and not from i, so the sine continues smoothly from
      // one buffer to the next. After the last frame of the tone the rest of the buffer is filled
      // with zeros. An amplitude of 12000 has an RMS near 8500, far above the 1000 that Analyse
      // asks of a loud window.
      out[i] = sounding ? static_cast<qint16>(12000 * std::sin(step_ * static_cast<double>(played_))) : 0;
      // Counts sounding frames only, so the total stops at exactly frames_ even when the tone ends
      // inside a buffer. It is atomic because the test thread polls played() meanwhile.
      if (sounding) played_.fetch_add(1, std::memory_order_relaxed);
    }
    return frames_ != 0 && played_ >= frames_ ? Complete : Continue;
  }
  qint64 played() const { return played_.load(); }

 private:
  double step_;
  qint64 frames_;
  std::atomic<qint64> played_{0};
};

// The frequency from zero crossings over the 50 ms windows that sound, but for the first and the
// last of them, which a tone may fill only in part; and how many sound.
struct Tone {
  double hz = 0;
  int loudWindows = 0;
};

// Each window of 2205 samples is judged and counted by itself, so silence before, between or after
// the tones does not distort the frequency. Samples that do not fill a last window are ignored.
Tone Analyse(const std::vector<qint16>& s) {
  constexpr size_t kWindow = kRate / 20;
  std::vector<qint64> crossings;  // of each loud window
  for (size_t w = 0; w + kWindow <= s.size(); w += kWindow) {
    double sum = 0;
    qint64 c = 0;
    for (size_t i = w; i < w + kWindow; ++i) {
      sum += double(s[i]) * s[i];
      // The pair that straddles the window's start is skipped, which leaves 2204 pairs for 2205
      // samples; the division below uses the same number.
      if (i > w) c += (s[i - 1] < 0) != (s[i] < 0);
    }
    if (std::sqrt(sum / kWindow) >= 1000) crossings.push_back(c);
  }
  Tone t;
  t.loudWindows = static_cast<int>(crossings.size());
  // Dropping the first and the last window needs at least three; with fewer, hz stays 0 while
  // loudWindows is still right.
  if (crossings.size() < 3) return t;
  qint64 inner = 0;
  for (size_t i = 1; i + 1 < crossings.size(); ++i) inner += crossings[i];
  // Two crossings make one period. For two seconds of 440 Hz, 40 windows are loud and 38 are
  // inner, lasting 38 * 2204 / 44100 = 1.899 s; about 1671 crossings then give 1671 / 2 / 1.899,
  // or 440 Hz.
  t.hz = inner / 2.0 / ((crossings.size() - 2) * (kWindow - 1) / double(kRate));
  return t;
}

// The result points into list, so it is valid only as long as that vector lives and is not
// changed.
const AudioDevice* Find(const std::vector<AudioDevice>& list, const char* name) {
  const auto it = std::find_if(list.begin(), list.end(),
                               [&](const AudioDevice& d) { return d.name == QLatin1String(name); });
  return it == list.end() ? nullptr : &*it;
}
}  // namespace

TEST(WithServer, ListsSinksAndSourcesByDescriptionWithTheDefaultsAndMonitorsMarked) {
  PulseAudioBackend pulse;
  ASSERT_TRUE(pulse.connect());
  struct Expected {
    StreamDirection direction;
    const char* name;
    const char* description;
    bool isDefault;
    bool isMonitor;
  };
  // Two sinks share the description "Null Output", so rows are looked up by name. The table holds
  // three of the four sources; the fourth is covered by the size check at the end.
  const Expected expected[] = {
      {StreamDirection::Playback, "vosket_out", "Null Output", true, false},
      {StreamDirection::Playback, "vosket_tone", "Null Output", false, false},
      {StreamDirection::Playback, "vosket_tone880", "Tone 880", false, false},
      {StreamDirection::Playback, "vosket_side", "Side Speakers", false, false},
      {StreamDirection::Capture, "vosket_tone.monitor", "Monitor of Null Output", true, true},
      {StreamDirection::Capture, "vosket_tone880.monitor", "Monitor of Tone 880", false, true},
      {StreamDirection::Capture, "vosket_side.monitor", "Monitor of Side Speakers", false, true},
  };
  const std::vector<AudioDevice> sinks = pulse.devices(StreamDirection::Playback);
  const std::vector<AudioDevice> sources = pulse.devices(StreamDirection::Capture);
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.name);
    const AudioDevice* d = Find(e.direction == StreamDirection::Capture ? sources : sinks, e.name);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->description, QString::fromUtf8(e.description));
    EXPECT_EQ(d->isDefault, e.isDefault);
    EXPECT_EQ(d->isMonitor, e.isMonitor);
    EXPECT_EQ(d->hostApi, QStringLiteral("PulseAudio"));
    EXPECT_EQ(d->channels, 2);
    EXPECT_EQ(d->defaultRate, 44100);
  }
  EXPECT_EQ(sinks.size(), 4u);
  EXPECT_EQ(sources.size(), 4u);  // the null sinks' monitors are all the sources there are
}

TEST(WithServer, RecordsTwoSecondsOfTheChosenSourcesTone) {
  struct Case {
    const char* source;
    double hz;
  };
  // The empty name must reach the default source, which is why it expects the same 440 Hz as
  // vosket_tone.monitor.
  for (const Case& c : {Case{"", 440}, Case{"vosket_tone.monitor", 440}, Case{"vosket_tone880.monitor", 880}}) {
    SCOPED_TRACE(c.source);
    PulseAudioBackend pulse;
    // Declared before the stream, which gets it by reference, so it is destroyed after the stream.
    Recorder recorder(2 * kRate);
    StreamError error = StreamError::Failed;
    auto stream = pulse.openStream(StreamDirection::Capture, MonoOn(c.source), recorder, error);
    ASSERT_NE(stream, nullptr) << static_cast<int>(error);
    ASSERT_TRUE(stream->start());
    // The stream goes inactive by itself once the recorder has its 88200 frames and returns
    // Complete.
    ASSERT_TRUE(WaitUntil([&] { return !stream->isActive(); }));
    stream->stop();
    EXPECT_EQ(recorder.count(), static_cast<size_t>(2 * kRate));
    EXPECT_FALSE(stream->failed());
    const Tone tone = Analyse(recorder.samples());
    EXPECT_NEAR(tone.hz, c.hz, 10);
    // Two seconds hold 40 windows, so one may fall short.
    EXPECT_GE(tone.loudWindows, 39);  // the whole recording sounds
  }
}

TEST(WithServer, PlaysToTheChosenSinkUntilItHasPlayedOut) {
  struct Case {
    const char* sink;
    const char* heard;   // the monitor that hears it
    const char* silent;  // another that does not
  };
  for (const Case& c : {Case{"", "vosket_out.monitor", "vosket_side.monitor"},
                        Case{"vosket_side", "vosket_side.monitor", "vosket_out.monitor"}}) {
    SCOPED_TRACE(c.sink);
    PulseAudioBackend pulse;
    // Both recorders have to outlast the player, so they do not end their streams; three seconds
    // of room exceed the two waited for below.
    Recorder heard(3 * kRate, false), silent(3 * kRate, false);
    // 660 Hz differs from the 440 and 880 Hz the server already plays, so a monitor of the wrong
    // sink would show in the frequency.
    TonePlayer player(660, kRate);
    StreamError error = StreamError::Failed;
    auto heardStream = pulse.openStream(StreamDirection::Capture, MonoOn(c.heard), heard, error);
    auto silentStream = pulse.openStream(StreamDirection::Capture, MonoOn(c.silent), silent, error);
    auto playStream = pulse.openStream(StreamDirection::Playback, MonoOn(c.sink), player, error);
    ASSERT_TRUE(heardStream && silentStream && playStream);
    // The monitors start before the player, or the beginning of the tone could be missed.
    ASSERT_TRUE(heardStream->start() && silentStream->start());
    ASSERT_TRUE(playStream->start());
    ASSERT_TRUE(WaitUntil([&] { return !playStream->isActive(); }));  // played out, not hanging
    EXPECT_EQ(player.played(), kRate);
    EXPECT_FALSE(playStream->failed());
    // Recording goes on to two seconds, though the tone lasts one, so that sound arriving late at
    // the monitor is still caught.
    ASSERT_TRUE(WaitUntil([&] { return heard.count() >= static_cast<size_t>(2 * kRate); }));
    heardStream->stop();
    silentStream->stop();
    const Tone tone = Analyse(heard.samples());
    EXPECT_NEAR(tone.hz, 660, 10);
    // One second fills at most 20 windows, and its start need not fall on a window's edge.
    EXPECT_GE(tone.loudWindows, 15);  // most of the second played
    EXPECT_EQ(Analyse(silent.samples()).loudWindows, 0);
  }
}

TEST(WithServer, RefusesAMissingDeviceAndAFormatTheServerCannotCarry) {
  struct Case {
    StreamDirection direction;
    StreamFormat format;
    StreamError error;
  };
  // The last rows name no device, so only the format can be the reason for the refusal: 40
  // channels are more than the 32 PulseAudio allows, and a rate of 0 is no rate.
  const Case cases[] = {
      {StreamDirection::Capture, MonoOn("no_such_source"), StreamError::NoDevice},
      {StreamDirection::Playback, MonoOn("no_such_sink"), StreamError::NoDevice},
      {StreamDirection::Capture, MonoOn("vosket_side"), StreamError::NoDevice},  // a sink is no source
      {StreamDirection::Playback, {kRate, 40, SampleType::S16}, StreamError::FormatRefused},
      {StreamDirection::Capture, {0, 1, SampleType::S16}, StreamError::FormatRefused},
  };
  // One backend serves all rows, so a refusal must leave it able to answer the next request.
  PulseAudioBackend pulse;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format.device.toStdString() + " " + std::to_string(c.format.channels));
    TonePlayer client(440, 0);
    // Starts as None, so the expected error has to come from openStream itself.
    StreamError error = StreamError::None;
    EXPECT_EQ(pulse.openStream(c.direction, c.format, client, error), nullptr);
    EXPECT_EQ(error, c.error);
  }
}

TEST(WithServer, MakeAudioBackendChoosesTheServer) {
  auto backend = MakeAudioBackend();
  const AudioLibrary library = backend->library();
  // Only major and minor are compared: section() cuts a version such as 15.99.1 down to 15.99.
  EXPECT_EQ(library.name, QStringLiteral("libpulse"));
  EXPECT_EQ(QStringLiteral("%1.%2").arg(library.major).arg(library.minor),
            QString::fromLatin1(pa_get_library_version()).section(QLatin1Char('.'), 0, 1));
  EXPECT_NE(Find(backend->devices(StreamDirection::Capture), "vosket_tone880.monitor"), nullptr);
}

TEST(ServerGoesAway, RunningStreamsEndWithAnErrorAndLaterOnesFindNoDevice) {
  PulseAudioBackend pulse;
  // Neither client ever returns Complete, so the streams can end only through the loss of the
  // server.
  Recorder recorder(60 * kRate, false);
  TonePlayer player(440, 0);
  StreamError error = StreamError::Failed;
  auto capture = pulse.openStream(StreamDirection::Capture, kMono, recorder, error);
  auto playback = pulse.openStream(StreamDirection::Playback, MonoOn("vosket_side"), player, error);
  ASSERT_TRUE(capture && playback);
  ASSERT_TRUE(capture->start() && playback->start());
  // Both callbacks must have run before the server is ended; otherwise the test would not cover
  // streams in full flow.
  ASSERT_TRUE(WaitUntil([&] { return recorder.count() > 0 && player.played() > 0; }));
  EXPECT_FALSE(capture->failed() || playback->failed());

  // Ends the server for the rest of the script, so every test that needs it must have run before
  // this one.
  ASSERT_EQ(QProcess::execute(QStringLiteral("pactl"), {QStringLiteral("exit")}), 0);
  EXPECT_TRUE(WaitUntil([&] { return !capture->isActive() && !playback->isActive(); }));
  EXPECT_TRUE(capture->failed());
  EXPECT_TRUE(playback->failed());
  capture->stop();
  playback->stop();

  // The same backend object is used again, so it must notice that its earlier connection is gone.
  EXPECT_EQ(pulse.openStream(StreamDirection::Capture, kMono, recorder, error), nullptr);
  EXPECT_EQ(error, StreamError::NoDevice);
  EXPECT_TRUE(pulse.devices(StreamDirection::Playback).empty());
}

TEST(WithoutServer, ThePulseBackendFindsNoDeviceAndMakeAudioBackendChoosesPortAudio) {
  PulseAudioBackend pulse;
  EXPECT_FALSE(pulse.connect());
  // Only fills the client parameter; no stream is opened, so it is never asked for sound.
  TonePlayer client(440, 0);
  StreamError error = StreamError::None;
  EXPECT_EQ(pulse.openStream(StreamDirection::Playback, kMono, client, error), nullptr);
  EXPECT_EQ(error, StreamError::NoDevice);
  EXPECT_TRUE(pulse.devices(StreamDirection::Capture).empty());
  // With no server to reach, the choice must fall back to PortAudio instead of returning a backend
  // that cannot connect.
  EXPECT_EQ(MakeAudioBackend()->library().name, QStringLiteral("PortAudio"));
}
