// SPDX-License-Identifier: GPL-3.0-or-later
// The zero-crossing snap of the marks: the pure search on known samples, the mark command with the
// option on over a sine in a file, and the option's setting.
#include <QAction>
#include <QtEndian>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

#include "context/Settings.h"
#include "editing/Marks.h"
#include "editing/Nudges.h"
#include "editing/ZeroCrossing.h"
#include "platform/SettingsStore.h"
#include "support/TestSupport.h"
#include "support/WavFixture.h"
#include "transport/Transport.h"

// Each row is one search: where the sign changes between two frames, the one nearer zero is the
// answer, and with no sign change or zero sample the quietest frame is.
TEST(NearestZeroCrossing, FindsTheCrossingNearestElseTheQuietestFrame) {
  const struct {
    const char* what;
    // Interleaved by channel, so a two-channel row of six values holds three frames.
    std::vector<qint32> samples;
    int channels;
    // Absolute frame positions: samples[0] belongs to frame first. In the falling row the sign
    // changes between frames 102 (100) and 103 (-50), and -50 is nearer zero, hence 103.
    qint64 first, at, expected;
  } cases[] = {
      {"falling through zero: the neighbour nearer zero", {300, 200, 100, -50, -150}, 1, 100, 100, 103},
      {"rising, the earlier neighbour nearer zero", {-300, -20, 250, 400}, 1, 10, 13, 11},
      {"a zero sample", {5, 0, 5, 7}, 1, 0, 3, 1},
      {"of two crossings the nearer", {10, -10, -20, -30, -40, -30, -10, 10}, 1, 0, 6, 7},
      {"equally near: the earlier", {10, 0, 10, 10, 10, 0, 10}, 1, 0, 3, 1},
      {"silence: where it was asked", {0, 0, 0, 0, 0, 0, 0, 0, 0}, 1, 20, 27, 27},
      {"a DC offset that never crosses: the quietest", {50, 40, 30, 45, 60}, 1, 0, 4, 2},
      {"a DC offset that does not vary: where it was asked", {50, 50, 50, 50, 50}, 1, 0, 3, 3},
      {"the first channel's sign decides", {10, -99, 20, 99, -5, -99, -7, 99}, 2, 0, 0, 2},
      {"no crossing: the quietest over both channels", {10, 100, 20, 5, 10, 90}, 2, 0, 0, 1},
      {"no frames: where it was asked", {}, 1, 0, 42, 42},
  };
  for (const auto& c : cases) EXPECT_EQ(NearestZeroCrossing(c.samples, c.channels, c.first, c.at), c.expected) << c.what;
}

namespace {
// One second at 8 kHz, 16-bit mono, of a 100 Hz sine: exact zeros at every 40th frame.
struct SineWindow : TestWindow {
  static constexpr int kRate = 8000;
  // The transport and the document open the same file because markAt() seeks in the one and reads
  // the mark from the other.
  SineWindow() {
    QByteArray data(kRate * 2, Qt::Uninitialized);
    for (int i = 0; i < kRate; ++i) {
      // The sine of a multiple of pi is not exactly 0 in floating point; rounding to an integer
      // makes frames 0, 40, 80 and so on true zeros.
      const auto v = static_cast<qint16>(std::lround(20000 * std::sin(std::numbers::pi * i / 40)));
      qToLittleEndian(v, data.data() + 2 * i);
    }
    const QString file = path(QStringLiteral("sine.wav"));
    WriteFixtureWav(file, {kRate, 16, 1}, data);
    w().context().transport.open(file);
    document().open(file);
  }
  // Writes the stored setting while the window is already open, so the tests also require the next
  // mark command to follow a change without a restart.
  void snap(bool on) {
    settings.SaveSetting(settings::kApp, settings::kSection, settings::kSnapMarks,
                         on ? QStringLiteral("1") : QStringLiteral("0"));
  }
  // The mark command takes its position from the transport, so the seek must come first.
  Mark markAt(qint64 position, int index = 1) {
    w().context().transport.seek(position);
    onEditMark(w().context(), static_cast<int16_t>(index));
    return document().mark(index);
  }
};
}  // namespace

TEST(ZeroCrossingSnap, TheMarkCommandGoesToTheNearestCrossingOnlyWithTheOptionOn) {
  SineWindow t;
  ASSERT_EQ(t.w().context().transport.error(), DeviceError::None);
  EXPECT_EQ(t.markAt(1025), Mark(1025));  // off: where the position is
  t.snap(true);
  // 1040 is 15 frames away and 1000 is 25; from 1015 the distances are reversed.
  EXPECT_EQ(t.markAt(1025), Mark(1040));
  EXPECT_EQ(t.markAt(1015), Mark(1000));
  EXPECT_EQ(t.markAt(1040), Mark(1040));
  EXPECT_EQ(t.markAt(3, 2), Mark(0));
  // The length is 8000 but the last frame is 7999, so the zero due at 8000 has no sample and 7960
  // is the nearest.
  EXPECT_EQ(t.markAt(t.w().context().transport.lengthFrames(), 2), Mark(8000 - 40));  // the last crossing before the end
  // A nudge looks only beyond where it moved, so that a frame's nudge does not snap back.
  t.markAt(1040);
  // One frame up is 1041, whose nearest crossing is 1040 again; looking only upwards gives 1080.
  // Back down, 1079 leads to 1040.
  onEditNudgeMark(t.w().context(), NudgeStep::Frame, 1);
  EXPECT_EQ(t.document().mark(1), Mark(1080));
  onEditNudgeMark(t.w().context(), NudgeStep::Frame, -1);
  EXPECT_EQ(t.document().mark(1), Mark(1040));
}

TEST(ZeroCrossingSnap, TheOptionIsStoredAndTheNextWindowShowsIt) {
  TestWindow t;
  QAction* item = t.action(QStringLiteral("mnuOptionSnapMarks"));
  ASSERT_TRUE(item);
  EXPECT_TRUE(item->isCheckable());
  EXPECT_FALSE(item->isChecked());  // off until chosen
  item->trigger();
  EXPECT_TRUE(item->isChecked());
  EXPECT_EQ(t.settings.GetSetting(settings::kApp, settings::kSection, settings::kSnapMarks, QString()), QStringLiteral("1"));
  // Destroyed first, as the assignment alone would build the new window while the old one still
  // lived. The action is then looked up afresh, since item came from the old window.
  t.window.reset();
  t.window = std::make_unique<MainWindow>(t.services, t.state, QStringList());
  EXPECT_TRUE(t.action(QStringLiteral("mnuOptionSnapMarks"))->isChecked());
  t.action(QStringLiteral("mnuOptionSnapMarks"))->trigger();
  EXPECT_FALSE(SnapToZeroOn(t.w().context()));
  // The second restart shows that switching off is stored too, replacing the earlier "1".
  t.window.reset();
  t.window = std::make_unique<MainWindow>(t.services, t.state, QStringList());
  EXPECT_FALSE(t.action(QStringLiteral("mnuOptionSnapMarks"))->isChecked());
}
