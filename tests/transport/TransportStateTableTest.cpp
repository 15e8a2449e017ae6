// SPDX-License-Identifier: GPL-3.0-or-later
// Every command called directly, not through a button, in every state: done where the state
// allows it, otherwise refused with the reason, and a refusal changes nothing.
#include "context/ErrorTexts.h"
#include "TransportFixture.h"

namespace {

using B = Transport::Command;
using S = Transport::State;
using R = Transport::Refusal;

constexpr S kStates[] = {S::NoFile, S::Stopped, S::Playing, S::PlayPaused, S::Recording, S::RecordPaused};

class TransportStateTableTest : public TransportTest {
 protected:
  // A 3 s file at 1 s, in the given state, recordable.
  void enterState(S state) {
    transport.close();
    processEvents();  // the done() of the run the close ended
    file = writeWav(QStringLiteral("a.wav"), 3000);
    transport.setRecordEnabled(true);
    if (state != S::NoFile) transport.open(file);
    transport.seek(8000);
    if (state == S::Playing || state == S::PlayPaused) transport.play();
    if (state == S::Recording || state == S::RecordPaused) {
      transport.record();
      audio.advance(100);
    }
    if (state == S::PlayPaused || state == S::RecordPaused) transport.pause();
  }

  QString file;
};

// One letter per state, in the order of kStates: '.' done, else refused for this reason.
R ReasonOf(char c) {
  switch (c) {
    case 'N': return R::NoFile;
    case 'S': return R::NothingRuns;
    case 'P': return R::Playing;
    case 'R': return R::Recording;
    default: return R::None;
  }
}

TEST_F(TransportStateTableTest, EachCommandIsDoneOrRefusedAsItsStateAllows) {
  const struct {
    const char* name;
    std::function<DeviceError(Transport&)> run;
    const char* outcome;  // NoFile, Stopped, Playing, PlayPaused, Recording, RecordPaused
  } commands[] = {
      {"open", [this](Transport& t) { return t.open(file); }, "....RR"},
      {"close", [](Transport& t) { return t.close(); }, "......"},
      {"play", [](Transport& t) { return t.play(); }, "N...RR"},
      {"play from", [](Transport& t) { return t.play(4000); }, "N...RR"},
      {"record", [](Transport& t) { return t.record(); }, "N.PPR."},
      {"pause", [](Transport& t) { return t.pause(); }, "NS...."},
      {"stop", [](Transport& t) { return t.stop(); }, "NS...."},
      {"seek", [](Transport& t) { return t.seek(4000); }, "N...RR"},
      {"save", [this](Transport& t) { return t.save(file); }, "N.P.R."},
      {"previous", [](Transport& t) { return t.previous(); }, "N...RR"},
      {"next", [](Transport& t) { return t.next(); }, "N...RR"},
      {"back", [](Transport& t) { return t.back(); }, "N...RR"},
      {"step", [](Transport& t) { return t.step(); }, "N...RR"},
      {"Previous", [](Transport& t) { t.perform(B::Previous); return t.error(); }, "N...RR"},
      {"Next", [](Transport& t) { t.perform(B::Next); return t.error(); }, "N...RR"},
      {"Back", [](Transport& t) { t.perform(B::Back); return t.error(); }, "N...RR"},
      {"Step", [](Transport& t) { t.perform(B::Step); return t.error(); }, "N...RR"},
      {"Play", [](Transport& t) { t.perform(B::Play); return t.error(); }, "N.P.RR"},
      {"Pause", [](Transport& t) { t.perform(B::Pause); return t.error(); }, "NS...."},
      {"Stop", [](Transport& t) { t.perform(B::Stop); return t.error(); }, "NS...."},
      {"Record", [](Transport& t) { t.perform(B::Record); return t.error(); }, "N.PPR."},
  };
  QSignalSpy done(&transport, &Transport::done);
  for (const auto& command : commands) {
    for (size_t i = 0; i < std::size(kStates); ++i) {
      const S state = kStates[i];
      SCOPED_TRACE(std::string(command.name) + " in " + QVariant::fromValue(state).toString().toStdString());
      enterState(state);
      ASSERT_EQ(transport.state(), state);
      const qint64 position = transport.positionFrames(), length = transport.lengthFrames();
      const QByteArray bytes = wavtest::ReadFile(file);
      const QString opened = transport.device().path();
      const int doneBefore = done.count();

      const DeviceError error = command.run(transport);
      const R expected = ReasonOf(command.outcome[i]);
      EXPECT_EQ(transport.refusal(), expected);
      if (expected == R::None) {
        EXPECT_EQ(error, DeviceError::None);
        continue;
      }
      EXPECT_NE(error, DeviceError::None);
      EXPECT_EQ(transport.error(), error);
      EXPECT_FALSE(ErrorMessage(transport).isEmpty());
      processEvents();
      EXPECT_EQ(transport.state(), state);
      EXPECT_EQ(transport.positionFrames(), position);
      EXPECT_EQ(transport.lengthFrames(), length);
      EXPECT_EQ(transport.device().path(), opened);
      EXPECT_EQ(wavtest::ReadFile(file), bytes);
      EXPECT_EQ(done.count(), doneBefore);
    }
  }
}

// The buttons are enabled exactly where their command would be done.
TEST_F(TransportStateTableTest, AButtonIsAvailableWhereItsCommandIsNotRefused) {
  for (const S state : kStates) {
    for (int b = 0; b < Transport::kCommandCount; ++b) {
      const B command = static_cast<B>(b);
      SCOPED_TRACE(QVariant::fromValue(state).toString().toStdString() + " button " + std::to_string(b));
      enterState(state);
      const bool available = transport.isAvailable(command);
      transport.perform(command);
      EXPECT_EQ(available, transport.refusal() == R::None);
    }
  }
}

// Refusals that are not the state's: a record that is not enabled or into a format that cannot be
// recorded, and commands that lack what they act on.
TEST_F(TransportStateTableTest, CommandsLackingWhatTheyNeedAreRefusedWithTheReason) {
  enterState(S::Stopped);
  transport.setRecordEnabled(false);
  EXPECT_EQ(transport.record(), DeviceError::UnsupportedFunction);
  EXPECT_EQ(transport.refusal(), R::RecordNotEnabled);
  transport.setRecordEnabled(true);

  EXPECT_EQ(transport.save({}), DeviceError::FilenameRequired);
  EXPECT_EQ(transport.refusal(), R::NoFileName);
  EXPECT_EQ(transport.open({}), DeviceError::FilenameRequired);
  EXPECT_EQ(transport.refusal(), R::NoFileName);
  EXPECT_EQ(transport.state(), S::Stopped);  // the file refused for no name stays open
  EXPECT_EQ(transport.lengthFrames(), 24000);

  const QByteArray floats(8000 * 8 / 10, '\0');
  ASSERT_TRUE(wavtest::WriteFile(path(QStringLiteral("f.wav")), wavtest::Wav(wavtest::Fmt(3, 1, kRate, 64), floats)));
  open(path(QStringLiteral("f.wav")));
  transport.setRecordEnabled(true);
  EXPECT_EQ(transport.record(), DeviceError::FormatNotRecordable);
  EXPECT_EQ(transport.refusal(), R::NotRecordable);
  EXPECT_FALSE(ErrorMessage(transport).isEmpty());
  EXPECT_EQ(transport.state(), S::Stopped);

  // A command that is done, or that the device fails, has no refusal.
  EXPECT_EQ(transport.play(), DeviceError::None);
  EXPECT_EQ(transport.refusal(), R::None);
}

}  // namespace
