// SPDX-License-Identifier: GPL-3.0-or-later
// The summary the window's transport holds after each cut: handed over from the cut, without
// reading the file again, and equal to a fresh summary of the cut file.
#include <gtest/gtest.h>

#include "CutWindow.h"
#include "engine/WaveDevice.h"
#include "support/SummaryFixture.h"

TEST(SummaryAfterCut, EqualsAFreshSummaryOfTheCutFile) {
  const struct {
    const char* name;
    WavFixture format;
    qint64 frames;
    Cut cut;
    qint64 mark1, mark2;  // ms; 0: not used
    bool summaryDone;  // the opened file's summary was done before the cut
  } cases[] = {
      // 32 ms at 8 kHz is one fine block: the kept blocks are taken over as they are.
      {"front by whole blocks", {8000, 16, 2}, 150000, Cut::Front, 32, 0, true},
      {"front by part of a block", {8000, 16, 2}, 150000, Cut::Front, 33, 0, true},
      {"front 8-bit mono", {8000, 8, 1}, 150000, Cut::Front, 1001, 0, true},
      // Frames split between the save's buffers.
      {"front 24-bit stereo, over a MiB", {8000, 24, 2}, 200000, Cut::Front, 1001, 0, true},
      {"after", {8000, 16, 2}, 150000, Cut::After, 0, 9001, true},
      {"after 8-bit mono", {8000, 8, 1}, 150000, Cut::After, 0, 16384, true},
      {"both", {8000, 16, 2}, 150000, Cut::Both, 33, 9001, true},
      {"both by whole blocks", {8000, 16, 2}, 150000, Cut::Both, 64, 8192, true},
      {"front before the summary is done", {8000, 16, 2}, 150000, Cut::Front, 33, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CutWindow t;
    t.open(c.format, c.frames);
    Transport& transport = t.w().context().transport;
    if (c.summaryDone) {
      ASSERT_TRUE(WaitForSummary(transport.device()));
    }
    if (c.mark1) t.document().setMark(1, t.at(c.mark1));
    if (c.mark2) t.document().setMark(2, t.at(c.mark2));
    t.run(c.cut);
    ASSERT_TRUE(transport.summary());
    // Handed over with the reopen: nothing is left to read.
    if (c.summaryDone) {
      EXPECT_TRUE(transport.summary()->done());
    }
    ASSERT_TRUE(WaitForSummary(transport.device()));
    const auto fresh = FreshSummary(t.file);
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(SameSummary(*transport.summary(), *fresh));
    EXPECT_LT(fresh->frames(), c.frames);
  }
}
