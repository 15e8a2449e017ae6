// What a drop of files does with their names: the first is loaded, the list is emptied.
#include <gtest/gtest.h>

#include "files/DroppedFiles.h"
#include "support/TestSupport.h"
#include "support/WavFixture.h"

namespace {

TEST(DroppedFiles, KeepsTheFirst1002NamesAndIgnoresAListWithoutNames) {
  TestWindow t;
  QStringList many;
  // Three names more than are kept: indexes 0 to 1004 go in, the last one kept is index 1001, and
  // 1002.wav to 1004.wav are left out.
  for (int i = 0; i < 1005; ++i) many << t.path(QStringLiteral("%1.wav").arg(i));
  CollectDroppedFiles(t.state, many);
  EXPECT_EQ(t.state.DroppedCount, 1002);
  EXPECT_EQ(t.state.DroppedFiles[1001], t.path("1001.wav"));
  // Collecting alone leaves the count at 1002, so it is reset by hand before the complete drop
  // below.
  t.state.DroppedCount = 0;

  // Of the 1005 names, only the first gets a real file to load.
  WriteFixtureWav(many[0], {}, FixtureData({}, 8));
  readDroppedFiles(t.w().context(), many);
  EXPECT_EQ(t.state.CurrentFile, many[0]);
  EXPECT_EQ(t.state.DroppedCount, 0);

  readDroppedFiles(t.w().context(), {});
  EXPECT_EQ(t.state.CurrentFile, many[0]);
  EXPECT_TRUE(t.dialogs.shown().isEmpty());
}

TEST(DroppedFiles, AnUnsavedRecordingIsDiscardedOnlyOnYes) {
  TestWindow t;
  t.state.CurrentFile = t.path("old.wav");
  WriteFixtureWav(t.path("new.wav"), {}, FixtureData({}, 8));
  // Setting the flag directly stands for a recording, and the question depends on it. The answer
  // is queued beforehand because the dialog comes up inside the call.
  t.w().state.unsaved = true;
  t.dialogs.answer(MsgResult::No);
  readDroppedFiles(t.w().context(), {t.path("new.wav")});
  ASSERT_EQ(t.dialogs.shown().size(), 1);
  EXPECT_EQ(t.dialogs.shown()[0].box.text, QStringLiteral("WAVデータが保存されていません。破棄して実行しますか。"));
  EXPECT_EQ(t.dialogs.shown()[0].box.icon, MsgIcon::Question);
  EXPECT_EQ(t.dialogs.shown()[0].box.buttons, MsgButtons::YesNo);
  EXPECT_EQ(t.state.CurrentFile, t.path("old.wav"));
  EXPECT_EQ(t.state.DroppedCount, 0) << "a refused drop leaves the list empty";
  // The flag must survive the refusal, as the second drop starts from this same state.
  EXPECT_TRUE(t.w().state.unsaved);

  t.dialogs.answer(MsgResult::Yes);
  readDroppedFiles(t.w().context(), {t.path("new.wav")});
  EXPECT_EQ(t.state.CurrentFile, t.path("new.wav"));
  // The discarded recording no longer blocks cuts or asks again at close.
  EXPECT_FALSE(t.w().state.unsaved);
}

}  // namespace
