// SPDX-License-Identifier: GPL-3.0-or-later
// The three cuts on small files, compared sample by sample; what they do to the marks, captions
// and displays; and the messages of a cut that the device cannot make.
#include <QAction>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QSlider>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <cstdio>
#include <gtest/gtest.h>

#include "context/ErrorTexts.h"
#include "CutWindow.h"
#include "engine/DeviceMode.h"
#include "engine/DeviceError.h"
#include "support/FileSizeLimit.h"
#include "ui/TransportBar.h"

namespace {
const QString kDeviceErrorTitle = QStringLiteral("MCIのエラー");
}  // namespace

TEST(Cutting, KeepsExactlyTheSamplesAskedFor) {
  const struct {
    const char* name;
    WavFixture format;
    qint64 frames;
    Cut cut;
    qint64 mark1, mark2;      // milliseconds; -1: unset
    qint64 keepFrom, keepTo;  // milliseconds; -1: to the end
  } cases[] = {
      // Marks at 200 and 700 ms of a 900 ms file keep exactly the half second between them.
      {"both 8-bit mono", {8000, 8, 1}, 7200, Cut::Both, 200, 700, 200, 700},
      {"both 16-bit stereo", {22050, 16, 2}, 12347, Cut::Both, 123, 456, 123, 456},
      {"front 8-bit mono, odd size", {11025, 8, 1}, 10001, Cut::Front, 333, -1, 333, -1},
      {"front 16-bit stereo", {44100, 16, 2}, 44101, Cut::Front, 999, -1, 999, -1},
      {"after 8-bit mono, odd size", {11025, 8, 1}, 10001, Cut::After, -1, 777, 0, 777},
      // The length is 279 whole ms: the frames past it go with the tail as well.
      {"after 16-bit stereo", {44100, 16, 2}, 12347, Cut::After, -1, 100, 0, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CutWindow t;
    t.open(c.format, c.frames);
    if (c.mark1 >= 0) t.document().setMark(1, t.at(c.mark1));
    if (c.mark2 >= 0) t.document().setMark(2, t.at(c.mark2));
    t.run(c.cut);
    EXPECT_EQ(t.dialogs.shown().size(), 1);  // the confirmation alone
    const QByteArray left = ReadFixtureData(t.file);
    ASSERT_FALSE(left.isNull());
    EXPECT_TRUE(left == t.between(c.keepFrom, c.keepTo))
        << "kept " << left.size() << " bytes, expected " << t.between(c.keepFrom, c.keepTo).size();
    // The control holds the shortened file again, and the displays show it.
    MainWindow& f = t.w();
    EXPECT_EQ(f.context().document.path(), t.file);
    EXPECT_EQ(f.context().transport.lengthFrames(), left.size() / c.format.blockAlign());
    EXPECT_EQ(FindLabel(f, "Label1_1")->text(), QStringLiteral("位置=0.000"));
    EXPECT_FALSE(f.context().document.isUnsaved());
  }
}

TEST(Cutting, MarksCaptionsAndStatusBarAfterEachCut) {
  const struct {
    const char* name;
    Cut cut;
    Mark mark2Before;  // frames of 8 kHz, mark 1 at 1600 (200 ms)
    Mark mark1After, mark2After;
    const char* caption1;
    const char* caption2;
    bool keepsFileName;  // the status bar's first panel still names the file
  } cases[] = {
      {"front clears mark 1", Cut::Front, Mark(), Mark(), Mark(), "ﾏｰｸ&1", "old 2", true},
      // Mark 2 follows its sound forward by what was cut before it, to the frame ...
      {"front moves mark 2 back", Cut::Front, Mark(5600), Mark(), Mark(4000), "ﾏｰｸ&1", "ﾏｰｸ&2 0.5", true},
      {"front moves mark 2 between milliseconds", Cut::Front, Mark(5205), Mark(), Mark(3605), "ﾏｰｸ&1", "ﾏｰｸ&2 0.451", true},
      // ... and one inside the part cut away is cleared.
      {"front clears mark 2 before mark 1", Cut::Front, Mark(1200), Mark(), Mark(), "ﾏｰｸ&1", "ﾏｰｸ&2", true},
      {"front clears mark 2 at mark 1", Cut::Front, Mark(1600), Mark(), Mark(), "ﾏｰｸ&1", "ﾏｰｸ&2", true},
      {"after keeps mark 1", Cut::After, Mark(5600), Mark(1600), Mark(), "old 1", "ﾏｰｸ&2", true},
      // Cut both clears both marks, and the captions say so; its last step empties the panel.
      {"both", Cut::Both, Mark(5600), Mark(), Mark(), "ﾏｰｸ&1", "ﾏｰｸ&2", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CutWindow t;
    t.open({8000, 8, 1}, 7200);
    MainWindow& f = t.w();
    t.document().setMark(1, Mark(1600));
    t.document().setMark(2, c.mark2Before);
    FindAction(f, "mnuEditMark1")->setText(QStringLiteral("old 1"));
    FindAction(f, "mnuEditMark2")->setText(QStringLiteral("old 2"));
    f.setPanelText(MainView::Panel::Message, t.file);  // as a load leaves it
    t.run(c.cut);
    EXPECT_EQ(t.document().mark(1), c.mark1After);
    EXPECT_EQ(t.document().mark(2), c.mark2After);
    EXPECT_EQ(FindAction(f, "mnuEditMark1")->text(), QString::fromUtf8(c.caption1));
    EXPECT_EQ(FindAction(f, "mnuEditMark2")->text(), QString::fromUtf8(c.caption2));
    EXPECT_EQ(f.panelText(MainView::Panel::Message), c.keepsFileName ? t.file : QString());
  }
}

TEST(Cutting, WorksOnAnyNameThatOpens) {
  // Nothing of a name can change what the device is asked to do.
  const char* const names[] = {
      "say \"hi\".wav",
      "two\nlines.wav",
      "\" type waveaudio alias other \".wav",
      "tab\there, 'single' and back\\slash.wav",
      " 50% & $HOME; (copy).wav",
      "録音 ｳｴｰﾌﾞ.wav",
  };
  for (const char* name : names) {
    SCOPED_TRACE(name);
    CutWindow t;
    t.file = t.path(QString::fromUtf8(name));
    t.open({8000, 8, 1}, 7200);
    t.document().setMark(1, t.at(200));
    t.document().setMark(2, t.at(700));
    t.run(Cut::Both);
    EXPECT_EQ(t.dialogs.shown().size(), 1);  // the confirmation alone
    EXPECT_TRUE(ReadFixtureData(t.file) == t.between(200, 700));
    EXPECT_EQ(t.w().context().document.path(), t.file);
    EXPECT_EQ(t.w().context().transport.lengthFrames(), 4000);
  }
}

TEST(Cutting, CutBothShowsItsStepsAndHoldsOtherCommandsBack) {
  CutWindow t;
  t.open({8000, 8, 1}, 7200);
  MainWindow& f = t.w();
  t.document().setMark(1, t.at(200));
  t.document().setMark(2, t.at(700));
  f.setPanelText(MainView::Panel::Message, QStringLiteral("before"));
  // Runs while the command lets pending events run at its first step.
  QString panel;
  const QList<QWidget*> commandSources{f.menuBar(), FindToolBar(f, "Toolbar1"), FindToolBar(f, "Toolbar2"), FindTransportBar(f), FindSlider(f)};
  QList<bool> enabledMeanwhile;
  QTimer::singleShot(0, &f, [&] {
    panel = f.panelText(MainView::Panel::Message);
    for (QWidget* w : commandSources) enabledMeanwhile << w->isEnabled();
  });
  t.run(Cut::Both);
  EXPECT_EQ(panel, QStringLiteral("マーク2以後を削除しています。"));
  EXPECT_EQ(enabledMeanwhile, QList<bool>(commandSources.size(), false));
  for (QWidget* w : commandSources) EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
  EXPECT_EQ(f.panelText(MainView::Panel::Message), QString());
  EXPECT_EQ(FindLabel(f, "Label1_0")->text(), QStringLiteral("長さ=0.500"));
}

TEST(Cutting, ACutWhilePlayingStopsThePlayAndCuts) {
  CutWindow t;
  t.open({8000, 8, 1}, 7200);
  MainWindow& f = t.w();
  f.context().transport.play();
  t.virtualAudio().advance(100);
  ASSERT_EQ(f.context().transport.mode(), mode::kPlaying);
  t.document().setMark(2, t.at(700));
  t.run(Cut::After);
  EXPECT_EQ(t.dialogs.shown().size(), 1);
  EXPECT_TRUE(ReadFixtureData(t.file) == t.between(0, 700));
  EXPECT_EQ(f.context().transport.mode(), mode::kStopped);
  EXPECT_EQ(f.context().transport.lengthFrames(), 5600);
}

// The play that the cut stops ends while the cut lets events run: its end must not turn the
// slider back on in the middle of the cut.
TEST(Cutting, TheEndOfAPlayTheCutStoppedLeavesTheSliderOff) {
  CutWindow t;
  t.open({8000, 8, 1}, 7200);
  MainWindow& f = t.w();
  f.context().transport.play();
  ASSERT_EQ(f.context().transport.state(), Transport::State::Playing);
  t.document().setMark(1, t.at(200));
  t.document().setMark(2, t.at(700));
  QList<bool> sliderAtDone;
  QObject::connect(&f.context().transport, &Transport::done, &f, [&] { sliderAtDone << FindSlider(f)->isEnabled(); });
  t.run(Cut::Both);
  EXPECT_EQ(sliderAtDone, QList<bool>{false});
  EXPECT_TRUE(FindSlider(f)->isEnabled());
  EXPECT_TRUE(ReadFixtureData(t.file) == t.between(200, 700));
}

namespace {
// Keeps every text the status bar's first panel was painted with.
class PaintedTexts : public QObject {
 public:
  explicit PaintedTexts(QLabel* label) : label_(label) { label->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == label_ && event->type() == QEvent::Paint &&
        (texts.isEmpty() || texts.last() != label_->text()))
      texts << label_->text();
    return false;
  }
  QStringList texts;

 private:
  QLabel* label_;
};
}  // namespace

TEST(Cutting, TheStatusBarShowsTheSavesProgress) {
  CutWindow t;
  t.open({8000, 8, 1}, 7200);
  MainWindow& f = t.w();
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  PaintedTexts painted(FindStatusBar(f)->findChild<QLabel*>(QStringLiteral("Msg")));
  t.document().setMark(1, t.at(200));
  t.run(Cut::Front);
  EXPECT_TRUE(painted.texts.contains(QStringLiteral("マーク1以前を削除しています。 100%"))) << painted.texts.join('|').toStdString();
  EXPECT_EQ(f.panelText(MainView::Panel::Message), QString());
}

TEST(Cutting, AFileRemovedBeforeTheCutShowsTheFailureMessages) {
  for (const Cut cut : {Cut::Front, Cut::Both}) {
    SCOPED_TRACE(static_cast<int>(cut));
    CutWindow t;
    t.open({8000, 8, 1}, 7200);
    t.document().setMark(1, t.at(200));
    t.document().setMark(2, t.at(700));
    t.w().setPanelText(MainView::Panel::Message, t.file);
    ASSERT_TRUE(QFile::remove(t.file));
    t.dialogs.answer(MsgResult::Ok);
    t.dialogs.answer(MsgResult::Ok);
    t.run(cut);
    const auto& shown = t.dialogs.shown();
    // The confirmation, the device's reason and what failed; nothing about a device that the
    // failed open never made.
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[1].box.title, kDeviceErrorTitle);
    EXPECT_EQ(shown[1].box.text, DeviceErrorText(DeviceError::FileNotFound));
    EXPECT_EQ(shown[2].box.title, QStringLiteral("MCI実行エラー"));
    EXPECT_EQ(shown[2].box.icon, MsgIcon::Warning);
    EXPECT_EQ(shown[2].box.text, QStringLiteral("WAVファイルの部分削除ができませんでした。\ncmd= open \"") +
                                     t.file + QStringLiteral("\" type waveaudio alias sound\ndwError= 275"));
    if (cut == Cut::Front) {
      EXPECT_EQ(t.document().mark(1), Mark());  // a single cut goes on as after success
      EXPECT_EQ(t.w().panelText(MainView::Panel::Message), t.file);
    } else {
      // Cut both makes no second cut after a failed first, and keeps both marks for another try.
      EXPECT_EQ(t.document().mark(1), t.at(200));
      EXPECT_EQ(t.document().mark(2), t.at(700));
      EXPECT_EQ(t.w().panelText(MainView::Panel::Message), QString());
    }
    EXPECT_FALSE(t.document().isUnsaved());
  }
}

TEST(Cutting, CutBothOnAFullDiskLeavesTheFileAsItWas) {
  // Room for less than the half second kept: neither end may be cut alone.
  CutWindow t;
  t.open({8000, 8, 1}, 7200);
  const QByteArray before = ReadFixtureData(t.file);
  t.document().setMark(1, t.at(200));
  t.document().setMark(2, t.at(700));
  t.dialogs.answer(MsgResult::Ok);
  t.dialogs.answer(MsgResult::Ok);
  {
    ScopedFileSizeLimit disk(1000);
    t.run(Cut::Both);
  }
  const auto& shown = t.dialogs.shown();
  ASSERT_EQ(shown.size(), 3);
  EXPECT_EQ(shown[1].box.title, kDeviceErrorTitle);
  EXPECT_TRUE(shown[2].box.text.contains(QStringLiteral("cmd= save sound "))) << shown[2].box.text.toStdString();
  EXPECT_TRUE(ReadFixtureData(t.file) == before);
  EXPECT_EQ(t.w().context().transport.lengthFrames(), 7200);
  EXPECT_EQ(t.document().mark(1), t.at(200));
  EXPECT_EQ(t.document().mark(2), t.at(700));
}

TEST(Cutting, AFileChangedSinceItWasLoadedIsNotCutAndCanBeReloaded) {
  // Another program puts an 1800 ms file under the name of the 900 ms one the marks were set on.
  const struct {
    const char* name;
    Cut cut;
    bool renamedOver;  // else rewritten in place, the same inode
    bool whileCutting;  // after the confirmation, while the cut lets events run; else before
    qint64 keepFrom, keepTo;  // of the new file, once reloaded and cut
  } cases[] = {
      {"after, renamed over", Cut::After, true, false, 0, 700},
      {"front, renamed over", Cut::Front, true, false, 200, -1},
      {"both, rewritten in place", Cut::Both, false, false, 200, 700},
      {"both, renamed over while cutting", Cut::Both, true, true, 200, 700},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CutWindow t;
    t.open({8000, 8, 1}, 7200);
    const QByteArray other = FixtureData(t.format, 14400);
    const auto change = [&] {
      if (c.renamedOver) {
        WriteFixtureWav(t.path(QStringLiteral("other.wav")), t.format, other);
        ASSERT_EQ(std::rename(QFile::encodeName(t.path(QStringLiteral("other.wav"))).constData(), QFile::encodeName(t.file).constData()), 0);
      } else {
        WriteFixtureWav(t.file, t.format, other);
      }
    };
    if (c.whileCutting) QTimer::singleShot(0, &t.w(), change);
    else change();
    const auto setMarks = [&] {
      t.document().setMark(1, t.at(200));
      t.document().setMark(2, t.at(700));
    };
    setMarks();
    Transport& transport = t.w().context().transport;

    t.run(c.cut, {MsgResult::No});  // keeps what the window shows
    const QByteArray onDisk = fixture::ReadFile(t.file);
    EXPECT_TRUE(ReadFixtureData(t.file) == other);
    ASSERT_EQ(t.dialogs.shown().size(), 2);
    const MessageBoxSpec& question = t.dialogs.shown()[1].box;
    EXPECT_EQ(question.icon, MsgIcon::Question);
    EXPECT_EQ(question.buttons, MsgButtons::YesNo);
    EXPECT_EQ(question.defaultButton, MsgResult::Yes);
    EXPECT_TRUE(question.text.startsWith(t.file + QStringLiteral("\n"))) << question.text.toStdString();
    EXPECT_TRUE(question.text.endsWith(QStringLiteral("今のファイルを読み込み直しますか。")));
    EXPECT_EQ(transport.lengthFrames(), 7200);  // still the file loaded
    EXPECT_EQ(t.document().mark(1), t.at(200));
    EXPECT_EQ(t.document().mark(2), t.at(700));

    t.run(c.cut, {MsgResult::Yes});
    EXPECT_TRUE(fixture::ReadFile(t.file) == onDisk);
    EXPECT_EQ(transport.lengthFrames(), 14400);  // the file as it is now
    EXPECT_EQ(t.document().mark(1), Mark());  // reset by the reload

    // Marks set on the reloaded file cut it; the program's own cut is no change by another.
    t.dialogs.clear();
    setMarks();
    t.run(c.cut);
    t.document().setMark(2, t.at(100));
    t.run(Cut::After);
    EXPECT_EQ(t.dialogs.shown().size(), 2);  // the two confirmations
    const qint64 from = c.keepFrom * 8, to = c.keepTo < 0 ? other.size() : c.keepTo * 8;
    EXPECT_TRUE(ReadFixtureData(t.file) == other.mid(from, to - from).left(800));
  }
}

TEST(Cutting, ADeviceRefusalNamesTheCommandThatFailed) {
  CutWindow t;
  t.open({8000, 8, 1}, 7200);  // 900 ms
  const QByteArray before = ReadFixtureData(t.file);
  t.document().setMark(1, t.at(5000));  // past the end
  t.dialogs.answer(MsgResult::Ok);
  t.dialogs.answer(MsgResult::Ok);
  t.run(Cut::Front);
  const auto& shown = t.dialogs.shown();
  ASSERT_EQ(shown.size(), 3);
  EXPECT_EQ(shown[1].box.text, DeviceErrorText(DeviceError::OutOfRange));
  EXPECT_EQ(shown[2].box.text, QStringLiteral("WAVファイルの部分削除ができませんでした。\ncmd= delete sound from 0 to 5000\ndwError= 282"));
  EXPECT_TRUE(ReadFixtureData(t.file) == before);
  EXPECT_EQ(t.w().context().transport.lengthFrames(), 7200);  // reopened
}

TEST(Cutting, CancelLeavesTheFileAsItWas) {
  CutWindow t;
  t.open({11025, 8, 1}, 10001);
  QFile f(t.file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray before = f.readAll();
  f.close();
  t.document().setMark(1, t.at(200));
  t.document().setMark(2, t.at(700));
  for (const auto command : {onEditCutBeforeMark1, onEditCutAfterMark2, onEditKeepBetweenMarks}) {
    t.dialogs.answer(MsgResult::Cancel);
    command(t.w().context());
  }
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll() == before);
  EXPECT_EQ(t.w().context().transport.lengthFrames(), 10001);
}
