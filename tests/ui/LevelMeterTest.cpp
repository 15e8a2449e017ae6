// SPDX-License-Identifier: GPL-3.0-or-later
// The level meter on the virtual card: the level of known blocks, the peak hold and the clip
// light that stays until clicked, no polls at rest; and its Options item, remembered in
// the settings.
#include <gtest/gtest.h>

#include <QAction>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "context/Settings.h"
#include "engine/WaveDevice.h"
#include "platform/SettingsStore.h"
#include "platform/VirtualAudioBackend.h"
#include "support/RecordWindow.h"
#include "support/WavFixture.h"
#include "ui/LevelMeter.h"

namespace {

struct MeterOnCard : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    WriteSilentWav(dir.filePath("new.wav"), 8000, 1, 16, 0);
    ASSERT_EQ(dev.open(dir.filePath("new.wav")), DeviceError::None);
  }
  // Records one poll's worth of a constant signal, then polls.
  void block(std::int16_t value) {
    card.captureSignal = [value](std::uint64_t, int) { return value; };
    ASSERT_EQ(dev.record(), DeviceError::None);
    card.advanceFrames(256);
    meter.poll();
    dev.stop();
  }
  QTemporaryDir dir;
  ScopedTmpFolder tmp{dir.path()};
  VirtualAudioBackend card;
  WaveDevice dev{card};
  LevelMeter meter{[this] { return dev.takePeaks(); }};
};

}  // namespace

TEST_F(MeterOnCard, ShowsThePeakOfKnownBlocksInDbfs) {
  struct Case {
    std::int16_t value;
    double db;
    bool clips;
  };
  // Decibels are relative to 32768: 16384 is half of it, and 20*log10(0.5) = -6.02. 32767 falls
  // short of 0 dB by about 0.0003, well within the tolerance of 0.01, and counts as clipping just
  // as -32768 does.
  const Case cases[] = {{0, LevelMeter::kFloorDb, false}, {16384, -6.02, false}, {-32768, 0.0, true}, {32767, 0.0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    block(c.value);
    ASSERT_EQ(meter.channels(), 1);
    EXPECT_NEAR(meter.levelDb(0), c.db, 0.01);
    EXPECT_EQ(meter.clipped(0), c.clips);
    // Puts the clip light out before the next case. Without it the light lit by -32768 would still
    // be on for 32767, and that case would pass whatever the block did.
    QTest::mouseClick(&meter, Qt::LeftButton);
  }
}

TEST_F(MeterOnCard, HoldsThePeakForAWhileAndTheClipLightUntilClicked) {
  block(-32768);
  block(16384);
  EXPECT_NEAR(meter.levelDb(0), -6.02, 0.01);
  EXPECT_NEAR(meter.holdDb(0), 0.0, 0.01);
  for (int i = 2; i < LevelMeter::kHoldPolls; ++i) meter.poll();  // nothing running: silence
  EXPECT_EQ(meter.levelDb(0), LevelMeter::kFloorDb);
  EXPECT_NEAR(meter.holdDb(0), 0.0, 0.01) << "held until its time is up";
  EXPECT_EQ(meter.pollInterval(), LevelMeter::kPollMs) << "the hold mark still moves";
  meter.poll();
  EXPECT_EQ(meter.holdDb(0), LevelMeter::kFloorDb);
  EXPECT_EQ(meter.pollInterval(), 0) << "at rest with nothing running: no polls until woken";
  EXPECT_TRUE(meter.clipped(0)) << "the clip light stays on";
  QTest::mouseClick(&meter, Qt::LeftButton);
  EXPECT_FALSE(meter.clipped(0));
  block(16384);
  EXPECT_EQ(meter.pollInterval(), LevelMeter::kPollMs) << "a stream brings the fast polls back";
}

TEST(LevelMeterOption, ShownByDefaultAndTheChoiceIsStored) {
  RecordWindow tw;
  QAction* item = tw.action(QStringLiteral("mnuOptionShowLevelMeter"));
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isChecked());
  item->trigger();
  EXPECT_FALSE(item->isChecked());
  // The choice is stored as soon as the item is triggered, with no need to close the window.
  EXPECT_EQ(tw.settings.GetSetting(settings::kApp, settings::kSection, settings::kShowLevelMeter, {}), "0");
  item->trigger();
  EXPECT_EQ(tw.settings.GetSetting(settings::kApp, settings::kSection, settings::kShowLevelMeter, {}), "1");
}

// While another timer at the display interval ticks it (the window's status tick while a run
// records) the meter moves on that tick and its own timer sleeps; when the tick stops, its own
// timer lets the bars fall.
TEST_F(MeterOnCard, PollsOnAnotherTickWhileThatRuns) {
  bool ticking = true;
  meter.setTickedElsewhere([&] { return ticking; });
  meter.show();
  auto* own = meter.findChild<QTimer*>();
  ASSERT_NE(own, nullptr);
  card.captureSignal = [](std::uint64_t, int) { return std::int16_t{16384}; };
  ASSERT_EQ(dev.record(), DeviceError::None);
  meter.wake();
  card.advanceFrames(256);
  meter.tick();
  EXPECT_NEAR(meter.levelDb(0), -6.02, 0.01) << "the tick polls";
  EXPECT_FALSE(own->isActive());
  dev.stop();
  ticking = false;
  meter.tick();  // the tick stopped
  EXPECT_TRUE(own->isActive()) << "the hold mark falls on the meter's own timer";
}
