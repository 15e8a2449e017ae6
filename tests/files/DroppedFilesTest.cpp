// SPDX-License-Identifier: GPL-3.0-or-later
// What a drop of files does with their names: the first is loaded, the others are ignored.
#include <gtest/gtest.h>

#include "files/DroppedFiles.h"
#include "support/TestSupport.h"
#include "support/WavFixture.h"
#include "transport/Transport.h"

namespace {

TEST(DroppedFiles, TheFirstNameOfTheDropIsLoadedAndAListWithoutNamesIsIgnored) {
  TestWindow t;
  QStringList many;
  for (int i = 0; i < 1005; ++i) many << t.path(QStringLiteral("%1.wav").arg(i));
  WriteFixtureWav(many[0], {}, FixtureData({}, 8));
  WriteFixtureWav(many[1], {}, FixtureData({}, 16));
  readDroppedFiles(t.w().context(), many);
  EXPECT_EQ(t.document().path(), many[0]);
  EXPECT_EQ(t.w().context().transport.lengthFrames(), 8);

  readDroppedFiles(t.w().context(), {});
  EXPECT_EQ(t.document().path(), many[0]);
  EXPECT_TRUE(t.dialogs.shown().isEmpty());
}

// A first name that is no WAV file is refused with its message, and the names after it are not
// tried: the file open before stays open with its marks.
TEST(DroppedFiles, ARefusedFirstNameLeavesTheOpenFileAndItsMarks) {
  TestWindow t;
  WriteFixtureWav(t.path("open.wav"), {}, FixtureData({}, 8));
  WriteFixtureWav(t.path("good.wav"), {}, FixtureData({}, 16));
  readDroppedFiles(t.w().context(), {t.path("open.wav")});
  t.document().setMark(1, Mark(0));
  t.dialogs.answer(MsgResult::Ok);
  readDroppedFiles(t.w().context(), {t.path("missing.wav"), t.path("good.wav")});
  EXPECT_EQ(t.dialogs.texts(), QStringList{QStringLiteral("指定のファイルが見つかりません。\nFile= ") + t.path("missing.wav")});
  EXPECT_EQ(t.document().path(), t.path("open.wav"));
  EXPECT_EQ(t.document().mark(1), Mark(0));
  EXPECT_EQ(t.w().context().transport.lengthFrames(), 8);
}

TEST(DroppedFiles, AnUnsavedRecordingIsDiscardedOnlyOnYes) {
  TestWindow t;
  t.document().setPath(t.path("old.wav"));
  WriteFixtureWav(t.path("new.wav"), {}, FixtureData({}, 8));
  t.w().context().document.setUnsaved(true);
  t.dialogs.answer(MsgResult::No);
  readDroppedFiles(t.w().context(), {t.path("new.wav")});
  ASSERT_EQ(t.dialogs.shown().size(), 1);
  EXPECT_EQ(t.dialogs.shown()[0].box.text, QStringLiteral("WAVデータが保存されていません。破棄して実行しますか。"));
  EXPECT_EQ(t.dialogs.shown()[0].box.icon, MsgIcon::Question);
  EXPECT_EQ(t.dialogs.shown()[0].box.buttons, MsgButtons::YesNo);
  EXPECT_EQ(t.document().path(), t.path("old.wav"));
  EXPECT_TRUE(t.w().context().document.isUnsaved());

  t.dialogs.answer(MsgResult::Yes);
  readDroppedFiles(t.w().context(), {t.path("new.wav")});
  EXPECT_EQ(t.document().path(), t.path("new.wav"));
  // The discarded recording no longer blocks cuts or asks again at close.
  EXPECT_FALSE(t.w().context().document.isUnsaved());
}

}  // namespace
