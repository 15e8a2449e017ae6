// SPDX-License-Identifier: GPL-3.0-or-later
// The recording mixer and the audio library version of the Options menu.
#include <QAction>
#include <gtest/gtest.h>

#include "support/TestSupport.h"
#include "tools/SoundSystem.h"

// The version number carries the major in its high byte and the minor in its low byte, each
// printed in decimal: 778 is 0x030A, so 3 and 10 give 3.010.
TEST(SoundSystem, VersionTextHasMajorAndThreeDigitMinor) {
  EXPECT_EQ(LibraryVersionText("winmm.dll", 778), "winmm.dllのﾊﾞｰｼﾞｮﾝ\n Ver 3.010");
  EXPECT_EQ(LibraryVersionText("winmm.dll", 0x0105), "winmm.dllのﾊﾞｰｼﾞｮﾝ\n Ver 1.005");
  EXPECT_EQ(LibraryVersionText("PortAudio", 0x1306), "PortAudioのﾊﾞｰｼﾞｮﾝ\n Ver 19.006");
  // With both bytes at their largest, the minor fills its three digits without padding and nothing
  // carries over into the major.
  EXPECT_EQ(LibraryVersionText("PortAudio", 0xFFFF), "PortAudioのﾊﾞｰｼﾞｮﾝ\n Ver 255.255");
}

TEST(SoundSystem, VersionCommandShowsTheLibraryTheSoundGoesThrough) {
  // The window's backend here is the virtual card, version 1.2.
  TestWindow t;
  // The box opens during the trigger, so its answer has to be waiting beforehand.
  t.dialogs.answer(MsgResult::Ok);
  FindAction(t.w(), "mnuOptionShowDllVersion")->trigger();
  ASSERT_EQ(t.dialogs.shown().size(), 1);
  EXPECT_EQ(t.dialogs.shown()[0].box.text, QStringLiteral("virtualのﾊﾞｰｼﾞｮﾝ\n Ver 1.002"));
  EXPECT_EQ(t.dialogs.shown()[0].box.icon, MsgIcon::Information);
}

TEST(SoundSystem, MixerIsTheFirstFoundOpenedOnRecording) {
  struct Case {
    QStringList onPath;
    QString program;
    QStringList args;
  };
  // Each row drops the program that won the row before, so the rows together pin the order of
  // preference. In the last row alsamixer is found but runs inside the terminal, which gets its
  // full path after -e.
  const Case cases[] = {
      {{"pavucontrol", "pavucontrol-qt", "gnome-control-center"}, "/usr/bin/pavucontrol", {"--tab=2"}},
      {{"pavucontrol-qt", "gnome-control-center"}, "/usr/bin/pavucontrol-qt", {}},
      {{"gnome-control-center", "alsamixer", "x-terminal-emulator"}, "/usr/bin/gnome-control-center", {"sound"}},
      {{"alsamixer", "x-terminal-emulator"},
       "/usr/bin/x-terminal-emulator",
       {"-e", "/usr/bin/alsamixer", "--view=capture"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program.toStdString());
    TestWindow t;
    t.desktop.programs = c.onPath;
    FindAction(t.w(), "mnuOptionLunchRecoadingContorol")->trigger();
    ASSERT_EQ(t.desktop.started.size(), 1);
    EXPECT_EQ(t.desktop.started[0].program, c.program);
    EXPECT_EQ(t.desktop.started[0].args, c.args);
    EXPECT_TRUE(t.dialogs.shown().isEmpty());
  }
}

TEST(SoundSystem, MixerMissingOrNotStartingIsReported) {
  {
    // alsamixer without a terminal to run in counts as missing.
    TestWindow t;
    t.desktop.programs = {"alsamixer"};
    t.dialogs.answer(MsgResult::Ok);
    FindAction(t.w(), "mnuOptionLunchRecoadingContorol")->trigger();
    EXPECT_TRUE(t.desktop.started.isEmpty());
    ASSERT_EQ(t.dialogs.shown().size(), 1);
    // The message names pavucontrol, the first choice, although alsamixer is the one on the path.
    EXPECT_EQ(t.dialogs.shown()[0].box.text, "pavucontrolが見つかりません。");
    EXPECT_EQ(t.dialogs.shown()[0].box.icon, MsgIcon::Error);
  }
  {
    TestWindow t;
    t.desktop.programs = {"pavucontrol"};
    // The program is found here but its start fails, so the message gives the whole command line,
    // arguments included, instead of a bare name.
    t.desktop.startSucceeds = false;
    t.dialogs.answer(MsgResult::Ok);
    FindAction(t.w(), "mnuOptionLunchRecoadingContorol")->trigger();
    ASSERT_EQ(t.dialogs.shown().size(), 1);
    EXPECT_EQ(t.dialogs.shown()[0].box.text, "/usr/bin/pavucontrol --tab=2を起動できませんでした。");
    EXPECT_EQ(t.dialogs.shown()[0].box.icon, MsgIcon::Error);
  }
}
