// SPDX-License-Identifier: GPL-3.0-or-later
// File > New: the checks before anything happens, the file dialog, the estimate and overwrite
// boxes, the template, and the control left ready for recording.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QSlider>
#include <functional>
#include <gtest/gtest.h>

#include "context/Numbers.h"
#include "context/ProgramState.h"
#include "context/SystemHelpers.h"
#include "ui/DropTargets.h"
#include "engine/DeviceMode.h"
#include "transport/Transport.h"
#include "recording/NewRecording.h"
#include "recording/NewWavFile.h"
#include "support/RecordWindow.h"
#include "files/WavLoader.h"

namespace {
QString TemplatePath(RecordWindow& tw) { return QDir(tw.info.UserDataFolder()).filePath(tw.info.ExeBaseName() + ".wav"); }
}  // namespace

TEST(NewRecording, PreparesTheTemplateForRecordingUnderTheChosenName) {
  RecordWindow tw;
  MainWindow& f = tw.w();
  tw.state.RecTimer = 5000;
  tw.document().setMark(1, Mark(9600));
  FindAction(f, "mnuOptionRecoadFlag")->setChecked(true);
  const QString target = tw.path("song.wav");
  tw.dialogs.chooseFile(target);
  tw.dialogs.answer(MsgResult::Ok);
  FindAction(f, "mnuFileNew")->trigger();

  ASSERT_EQ(tw.dialogs.fileDialogs().size(), 1);
  const FileDialogSpec& spec = tw.dialogs.fileDialogs()[0];
  EXPECT_EQ(spec.title, QStringLiteral("名前を付けて新規作成"));
  EXPECT_EQ(spec.filter, QStringLiteral("ｳｴｰﾌﾞﾌｧｲﾙ(*.WAV)|*.WAV"));
  EXPECT_EQ(spec.defaultExt, ".WAV");
  EXPECT_EQ(spec.initialDir, MyDocumentsPath(tw.system));  // nothing chosen before

  ASSERT_EQ(tw.dialogs.shown().size(), 1);
  const MessageBoxSpec& box = tw.dialogs.shown()[0].box;
  const QString format = QStringLiteral("f=44100Hz  16bit Sampling  Stereo");
  // The times follow the free space, which other programs change meanwhile: the lines are checked
  // for their form, the drives and the format exactly.
  const QRegularExpression estimate(
      QStringLiteral("^録音のみ : (\\d+日)?(\\d+時間)?(\\d+分)?(\\d+秒)?\\( ドライブ %1 \\)\n"
                     "WAV保存 : (\\d+日)?(\\d+時間)?(\\d+分)?(\\d+秒)?\\( ドライブ %2 \\)\n%3$")
          .arg(QRegularExpression::escape(tw.state.TempDrive), QRegularExpression::escape(tw.system.MountPointOf(tw.dir.path())),
               QRegularExpression::escape(format)));
  EXPECT_TRUE(estimate.match(box.text).hasMatch()) << box.text.toStdString();
  EXPECT_FALSE(box.text.startsWith(QStringLiteral("録音のみ : ( ")));  // there is room on the test's disk
  EXPECT_EQ(box.title, QStringLiteral("VOSKET 予測録音可能時間"));
  EXPECT_EQ(box.icon, MsgIcon::Information);
  EXPECT_EQ(box.buttons, MsgButtons::OkCancel);

  // Only the template is written; the chosen name waits for the save.
  EXPECT_FALSE(QFileInfo::exists(target));
  EXPECT_EQ(QFileInfo(TemplatePath(tw)).size(), 44);
  Transport& transport = f.context().transport;
  EXPECT_EQ(tw.document().path(), target);
  EXPECT_EQ(transport.mode(), mode::kStopped);
  EXPECT_TRUE(transport.recordEnabled());
  EXPECT_EQ(transport.updateInterval(), tw.state.Interval);
  EXPECT_EQ(tw.document().path(), target);
  EXPECT_EQ(f.windowTitle(), target + QStringLiteral(" - Vosket"));
  EXPECT_EQ(f.panelText(MainView::Panel::Message), format);
  EXPECT_FALSE(FindSlider(f)->isEnabled());
  EXPECT_FALSE(tw.document().mark(1).isSet());
  EXPECT_EQ(FindAction(f, "mnuEditMark1")->text(), QStringLiteral("ﾏｰｸ&1"));  // no caption of a mark gone
  EXPECT_FALSE(FindAction(f, "mnuOptionRecoadFlag")->isChecked());
  EXPECT_EQ(FindLabel(f, "Label1_0")->text(), QStringLiteral("録音タイマー"));
  EXPECT_EQ(f.context().fileDialog.InitDir, tw.dir.path());

  // The next dialog opens in the folder of this choice.
  tw.dialogs.cancelFileDialog();
  FindAction(f, "mnuFileNew")->trigger();
  EXPECT_EQ(tw.dialogs.fileDialogs().last().initialDir, tw.dir.path());
}

TEST(NewRecording, AsksAboutAnExistingFileAfterTheEstimateAndKeepsItOnCancel) {
  RecordWindow tw;
  const QString target = tw.path("keep.wav");
  WriteSilentWav(target, 8000, 1, 8, 100);
  const QByteArray before = [&] { QFile f(target); f.open(QIODevice::ReadOnly); return f.readAll(); }();
  tw.dialogs.chooseFile(target);
  tw.dialogs.answer(MsgResult::Ok);
  tw.dialogs.answer(MsgResult::Cancel);
  FindAction(tw.w(), "mnuFileNew")->trigger();

  ASSERT_EQ(tw.dialogs.shown().size(), 2);
  EXPECT_TRUE(tw.dialogs.shown()[0].box.text.startsWith(QStringLiteral("録音のみ : ")));
  const MessageBoxSpec& ask = tw.dialogs.shown()[1].box;
  EXPECT_EQ(ask.text, QStringLiteral("指定のファイルは既に存在しています。\n上書きしていいですか。\n") + target);
  EXPECT_EQ(ask.title, QStringLiteral("VOSKET 上書き注意"));
  EXPECT_EQ(ask.buttons, MsgButtons::OkCancel);
  QFile after(target);
  ASSERT_TRUE(after.open(QIODevice::ReadOnly));
  EXPECT_EQ(after.readAll(), before);
  EXPECT_NE(tw.w().context().transport.mode(), mode::kStopped);  // nothing opened
  EXPECT_TRUE(tw.document().path().isEmpty());
}

TEST(NewRecording, StopsWithoutChangesWhenUnsavedDataIsKept) {
  RecordWindow tw;
  tw.newRecording(tw.path("first.wav"));
  tw.document().setUnsaved(true);
  tw.dialogs.answer(MsgResult::No);
  FindAction(tw.w(), "mnuFileNew")->trigger();
  ASSERT_EQ(tw.dialogs.shown().size(), 1);
  EXPECT_EQ(tw.dialogs.shown()[0].box.text, QStringLiteral("WAVデータが保存されていません。破棄して実行しますか。"));
  EXPECT_EQ(tw.dialogs.shown()[0].box.icon, MsgIcon::Question);
  EXPECT_EQ(tw.dialogs.shown()[0].box.buttons, MsgButtons::YesNo);
  EXPECT_TRUE(tw.dialogs.fileDialogs().isEmpty());
  EXPECT_EQ(tw.w().context().transport.mode(), mode::kStopped);  // still open
}

// A cancel at any of File > New's questions leaves the file that was open open, with the title,
// length and status text that show it; no template is written.
TEST(NewRecording, ACancelLeavesTheOpenFileAsItWas) {
  const struct {
    const char* what;
    std::function<void(RecordWindow&, const QString& target)> script;
  } cases[] = {
      {"file dialog cancelled", [](RecordWindow& tw, const QString&) { tw.dialogs.cancelFileDialog(); }},
      {"estimate cancelled",
       [](RecordWindow& tw, const QString& target) {
         tw.dialogs.chooseFile(target);
         tw.dialogs.answer(MsgResult::Cancel);
       }},
      {"overwrite refused",
       [](RecordWindow& tw, const QString& target) {
         WriteSilentWav(target, 8000, 1, 8, 100);
         tw.dialogs.chooseFile(target);
         tw.dialogs.answer(MsgResult::Ok);
         tw.dialogs.answer(MsgResult::Cancel);
       }},
  };
  for (const auto& c : cases) {
    RecordWindow tw;
    MainWindow& f = tw.w();
    const QString open = tw.path("open.wav");
    WriteSilentWav(open, 8000, 1, 8, 16000);
    LoadWavFile(f.context(), open);
    ASSERT_EQ(f.context().transport.mode(), mode::kStopped);
    f.context().document.setUnsaved(true);  // a recording into it, not saved yet
    const QString title = f.windowTitle(), length = FindLabel(f, "Label1_0")->text(), panel = f.panelText(MainView::Panel::Message);
    QFile::remove(TemplatePath(tw));

    tw.dialogs.answer(MsgResult::Yes);  // discard the recording: asked before the dialog
    c.script(tw, tw.path("new.wav"));
    FindAction(f, "mnuFileNew")->trigger();

    EXPECT_TRUE(tw.dialogs.scriptEmpty()) << c.what;
    EXPECT_EQ(f.context().transport.mode(), mode::kStopped) << c.what;
    EXPECT_EQ(f.context().document.path(), open) << c.what;
    EXPECT_EQ(f.context().transport.lengthFrames(), 16000) << c.what;
    EXPECT_EQ(tw.document().path(), open) << c.what;
    EXPECT_TRUE(f.context().document.isUnsaved()) << c.what;
    EXPECT_EQ(f.windowTitle(), title) << c.what;
    EXPECT_EQ(FindLabel(f, "Label1_0")->text(), length) << c.what;
    EXPECT_EQ(f.panelText(MainView::Panel::Message), panel) << c.what;
    EXPECT_TRUE(FindSlider(f)->isEnabled()) << c.what;
    EXPECT_FALSE(QFileInfo::exists(TemplatePath(tw))) << c.what;
  }
}

// File > New sets up a recording with the slider off; a file loaded instead is played and sought.
TEST(NewRecording, AFileLoadedInsteadHasAUsableSlider) {
  const struct {
    const char* what;
    std::function<void(RecordWindow&, const QString& file)> load;
  } cases[] = {
      {"File > Load",
       [](RecordWindow& tw, const QString& file) {
         tw.dialogs.chooseFile(file);
         FindAction(tw.w(), "mnuFileLoad")->trigger();
       }},
      {"drop", [](RecordWindow& tw, const QString& file) { DropFiles(tw.w().context(), *Files({file})); }},
  };
  for (const auto& c : cases) {
    RecordWindow tw;
    tw.newRecording(tw.path("new.wav"));
    ASSERT_FALSE(FindSlider(tw.w())->isEnabled());
    const QString file = tw.path("song.wav");
    WriteSilentWav(file, 8000, 1, 8, 8000 * 5);
    c.load(tw, file);
    ASSERT_EQ(tw.w().context().document.path(), file) << c.what;
    EXPECT_TRUE(FindSlider(tw.w())->isEnabled()) << c.what;
    EXPECT_EQ(FindSlider(tw.w())->maximum(), 6) << c.what;
  }
}

// The displays show the new, empty recording from File > New on, not the file open before, and
// the recording's own length once it has ended.
TEST(NewRecording, TheLengthAndPositionShowTheNewRecordingNotTheFileBefore) {
  RecordWindow tw;
  tw.state.Interval = 60000;
  tw.state.Frequency = 8000;
  tw.state.BitsPerSample = 16;
  tw.state.Channels = 1;
  const QString file = tw.path("song.wav");
  WriteSilentWav(file, 8000, 1, 16, 8000 * 5);
  tw.dialogs.chooseFile(file);
  FindAction(tw.w(), "mnuFileLoad")->trigger();
  Transport& transport = tw.w().context().transport;
  transport.perform(Transport::Command::Next);
  ASSERT_EQ(tw.label("Label1_0")->text(), QStringLiteral("長さ=5.000"));
  ASSERT_EQ(tw.label("Label1_1")->text(), QStringLiteral("位置=5.000"));

  tw.newRecording(tw.path("new.wav"));
  EXPECT_EQ(tw.label("Label1_0")->text(), QStringLiteral("長さ=0.000"));
  EXPECT_EQ(tw.label("Label1_1")->text(), QStringLiteral("位置=0.000"));
  EXPECT_EQ(FindSlider(tw.w())->value(), 0);
  EXPECT_EQ(FindSlider(tw.w())->maximum(), 1);

  transport.perform(Transport::Command::Record);
  ASSERT_EQ(transport.mode(), mode::kRecording);
  tw.clock().advance(2000);
  ASSERT_TRUE(WaitUntil([&] { return transport.positionFrames() >= 2 * 8000; }));
  tw.statusTick(5);
  EXPECT_EQ(tw.label("Label1_0")->text(), QStringLiteral("長さ=0.000"));
  transport.perform(Transport::Command::Stop);
  ASSERT_TRUE(WaitUntil([&] { return transport.mode() == mode::kStopped && FindSlider(tw.w())->isEnabled(); }));
  EXPECT_EQ(tw.label("Label1_0")->text(), QStringLiteral("長さ=") + SecondsToTheMillisecond(NearestMilliseconds(transport.lengthFrames(), 8000)));
  EXPECT_GE(transport.lengthFrames(), 2 * 8000);
}

// A format the device cannot record: no usable byte rate, or samples in no whole bytes, whose
// template would have a block align of 0 or 1 and be refused by the recording.
TEST(NewRecording, RefusesAFormatItCannotRecordBeforeAnythingElse) {
  struct Case {
    int32_t rate;
    int16_t bits, channels;
  };
  const Case cases[] = {{44100, 16, -2}, {-8000, 8, 1}, {2000000000, 16, 2}, {1, 4, 1}, {44100, 4, 2}, {44100, 12, 1}};
  for (const Case& c : cases) {
    RecordWindow tw;
    tw.newRecording(tw.path("open.wav"));
    tw.state.Frequency = c.rate;
    tw.state.BitsPerSample = c.bits;
    tw.state.Channels = c.channels;
    tw.dialogs.answer(MsgResult::Ok);
    FindAction(tw.w(), "mnuFileNew")->trigger();
    ASSERT_EQ(tw.dialogs.shown().size(), 1) << c.rate;
    EXPECT_EQ(tw.dialogs.shown()[0].box.text, UnrecordableFormatText(tw.state));
    EXPECT_EQ(tw.dialogs.shown()[0].box.icon, MsgIcon::Error);
    EXPECT_TRUE(tw.dialogs.fileDialogs().isEmpty()) << c.rate;
    EXPECT_EQ(tw.w().context().transport.mode(), mode::kStopped) << "the open file stays open";
  }
}

// The status bar's format text and the estimate of the new formats: the rate, the bits (float
// said so), the channels (counted past two); the estimate the bytes of that format a second.
TEST(RecordingFormatText, TellsTheNewFormatsAndTheirRecordableTime) {
  const struct {
    int32_t rate;
    int16_t bits, channels, tag;
    const char* text;
  } cases[] = {
      {44100, 16, 2, 1, "f=44100Hz  16bit Sampling  Stereo"},
      {48000, 24, 2, 1, "f=48000Hz  24bit Sampling  Stereo"},
      {88200, 16, 1, 1, "f=88200Hz  16bit Sampling  Monaural"},
      {96000, 32, 2, 3, "f=96000Hz  32bit float Sampling  Stereo"},
      {96000, 32, 2, 1, "f=96000Hz  32bit Sampling  Stereo"},
      {48000, 24, 6, 1, "f=48000Hz  24bit Sampling  6ch"},
  };
  for (const auto& c : cases) {
    ProgramState s;
    s.Frequency = c.rate;
    s.BitsPerSample = c.bits;
    s.Channels = c.channels;
    s.FormatTag = c.tag;
    EXPECT_EQ(RecordingFormatText(s), QString::fromUtf8(c.text));
    // A minute of the format's bytes is a minute.
    const FixedPoint minute = ToFixed(60.0 * c.rate * c.channels * (c.bits / 8));
    EXPECT_EQ(SecondsToText(RecordableSeconds(minute, c.channels, c.rate, c.bits)), QStringLiteral("1分")) << c.text;
    EXPECT_TRUE(IsRecordableFormat(c.rate, c.bits, c.channels, c.tag)) << c.text;
  }
  EXPECT_FALSE(IsRecordableFormat(48000, 24, 2, 3));  // float is 32 bits only
  EXPECT_FALSE(IsRecordableFormat(48000, 16, 2, 3));
}
