// SPDX-License-Identifier: GPL-3.0-or-later
// The time ruler's ticks and times at four zooms: a long file whole, a minute, a few milliseconds
// and a hundred samples; and the time under the pointer.
#include <gtest/gtest.h>

#include "ui/TimeRuler.h"

TEST(TimeRuler, TicksAndTimesFollowTheZoom) {
  constexpr int kRate = 48000, kWidth = 800, kRoom = 80;
  const struct {
    qint64 first, frames;
    QString firstLabel, secondLabel;
  } cases[] = {
      // Two hours whole: a quarter of an hour apart, with hours.
      {0, 2LL * 3600 * kRate, QStringLiteral("0:00:00"), QStringLiteral("0:15:00")},
      // A minute from 1:30: ten seconds apart.
      {90LL * kRate, 60LL * kRate, QStringLiteral("1:30"), QStringLiteral("1:40")},
      // 20 ms from 2.0005 s: 2 ms apart, to the millisecond.
      {2 * kRate + 24, kRate / 50, QStringLiteral("0:02.002"), QStringLiteral("0:02.004")},
      // A hundred frames (a frame across eight columns) from 2.0005 s: half a millisecond apart,
      // to its tenth.
      {2 * kRate + 24, kWidth / 8, QStringLiteral("0:02.0005"), QStringLiteral("0:02.0010")},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.firstLabel.toStdString());
    const std::vector<RulerTick> ticks = RulerTicks(k.first, k.frames, kRate, kWidth, kRoom);
    ASSERT_GE(ticks.size(), 2u);
    EXPECT_EQ(ticks[0].label, k.firstLabel);
    EXPECT_EQ(ticks[1].label, k.secondLabel);
    for (size_t i = 1; i < ticks.size(); ++i) {
      EXPECT_GE(ticks[i].x - ticks[i - 1].x, kRoom - 1);  // room for each time
      EXPECT_LT(ticks[i].x, kWidth);
    }
  }
  // Nothing to show: no ticks.
  EXPECT_TRUE(RulerTicks(0, 0, kRate, kWidth, kRoom).empty());
}

TEST(TimeRuler, ThePointersTimeIsShownAndDescribed) {
  TimeRuler ruler;
  ruler.resize(400, ruler.sizeHint().height());
  ruler.setView(0, 48000 * 120, 48000);
  EXPECT_TRUE(ruler.pointerText().isEmpty());
  ruler.setPointerFrame(48000 * 61 + 24);
  EXPECT_EQ(ruler.pointerText(), QStringLiteral("1:01.000"));
  EXPECT_TRUE(ruler.accessibleDescription().contains(QStringLiteral("1:01.000")));
  ruler.setPointerFrame(-1);
  EXPECT_TRUE(ruler.accessibleDescription().isEmpty());
}
