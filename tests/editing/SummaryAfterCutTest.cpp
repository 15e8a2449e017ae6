// SPDX-License-Identifier: GPL-3.0-or-later
// The summary the window's transport holds after each cut: handed over from the cut, without
// reading the file again, and equal to a fresh summary of the cut file; after an undo or a redo,
// the summary of the file put back.
#include <QtEndian>
#include <gtest/gtest.h>

#include <vector>

#include "CutWindow.h"
#include "editing/UndoCut.h"
#include "engine/WaveDevice.h"
#include "support/SummaryFixture.h"

namespace {
// 16-bit stereo whose loudness changes every 300 frames, across the blocks' edges, so that each
// block's range depends on just which frames it holds.
QByteArray VariedStereo(qint64 frames) {
  QByteArray data(frames * 4, Qt::Uninitialized);
  for (qint64 f = 0; f < frames; ++f) {
    const qint64 loudness = 1 + (f / 300) % 8;
    for (int c = 0; c < 2; ++c) {
      const auto v = static_cast<qint16>(((f * 131 + c * 977) % 8191 - 4095) * loudness);
      qToLittleEndian(v, data.data() + (f * 2 + c) * 2);
    }
  }
  return data;
}
}  // namespace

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

TEST(SummaryAfterCut, TailCutsAndTheirUndoLeaveTheSummaryOfTheFileOnDisk) {
  constexpr qint64 kFine = WaveSummary::kFineFrames, kCoarse = WaveSummary::kCoarseFrames;
  constexpr qint64 kFrames = 3 * kCoarse + 1000;  // the last block partial
  const struct {
    const char* name;
    std::vector<qint64> cuts;  // mark 2 of each tail cut in turn
  } cases[] = {
      {"on a coarse block's edge", {2 * kCoarse}},
      {"on a fine block's edge inside a coarse block", {2 * kCoarse + 5 * kFine}},
      {"inside a fine block", {kCoarse + 7 * kFine + 100}},
      {"at the first frame", {0}},
      {"after the first frame", {1}},
      {"one frame before the end", {kFrames - 1}},
      {"inside the last, partial block", {3 * kCoarse + 3 * kFine + 10}},
      // A cut of a summary that shares its blocks, in its own partial block and before it.
      {"again inside the same block", {kCoarse + 40 * kFine + 200, kCoarse + 40 * kFine + 20}},
      {"again into the shared blocks", {2 * kCoarse + 100, kCoarse + 3 * kFine + 1, 2 * kFine}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CutWindow t;
    qputenv("XDG_STATE_HOME", QFile::encodeName(t.path(QStringLiteral("state"))));
    t.open({8000, 16, 2}, VariedStereo(kFrames));
    Transport& transport = t.w().context().transport;
    ASSERT_TRUE(WaitForSummary(transport.device()));
    std::vector<std::shared_ptr<const WaveSummary>> before;  // the summary before each cut
    for (const qint64 mark2 : c.cuts) {
      before.push_back(transport.summary());
      t.document().setMark(2, Mark(mark2));
      t.run(Cut::After);
      ASSERT_EQ(transport.lengthFrames(), mark2);
      ASSERT_TRUE(transport.summary());
      EXPECT_TRUE(transport.summary()->done());  // handed over with the reopen, nothing to read
      const auto fresh = FreshSummary(t.file);
      ASSERT_TRUE(fresh);
      EXPECT_TRUE(SameSummary(*transport.summary(), *fresh));
    }
    const std::shared_ptr<const WaveSummary> cut = transport.summary();
    for (size_t i = before.size(); i-- > 0;) {
      onEditUndo(t.w().context());
      ASSERT_TRUE(transport.summary());
      EXPECT_TRUE(transport.summary()->done());
      EXPECT_TRUE(SameSummary(*transport.summary(), *before[i]));
    }
    const auto original = FreshSummary(t.file);
    ASSERT_TRUE(original);
    EXPECT_TRUE(SameSummary(*transport.summary(), *original));
    for (size_t i = 0; i < before.size(); ++i) onEditRedo(t.w().context());
    ASSERT_TRUE(transport.summary());
    EXPECT_TRUE(SameSummary(*transport.summary(), *cut));
  }
}
