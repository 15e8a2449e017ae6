// SPDX-License-Identifier: GPL-3.0-or-later
// The seconds text of a mark, the mark command, and the direct input: the marks the dialog is
// shown, its reading of typed numbers, and the captions it leaves on the mark menu items.
#include <QAction>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <clocale>
#include <gtest/gtest.h>

#include "CutWindow.h"
#include "editing/Marks.h"
#include "support/WavFixture.h"
#include "transport/Transport.h"
#include "support/TestSupport.h"
#include "ui/MarkInputDialog.h"

TEST(MarkSecondsText, TheFramesTimeToTheMillisecond) {
  const struct { Mark mark; int rate; const char* text; } cases[] = {
      {Mark(), 8000, ""},
      {Mark(0), 8000, "0"},
      {Mark(7992), 8000, "0.999"},
      {Mark(40000), 8000, "5"},
      {Mark(98760), 8000, "12.345"},
      {Mark(103414), 44100, "2.345"},  // 2344.99 ms
      {Mark(103415), 44100, "2.345"},  // 2345.01 ms
      {Mark(28004), 8000, "3.5"},      // 3500.5 ms goes to the even 3500
      {Mark(28012), 8000, "3.502"},    // ... and 3501.5 ms to 3502
      {Mark(-24000), 8000, "-3"},
      {Mark(-10000), 8000, "-1.25"},
  };
  for (const auto& c : cases) EXPECT_EQ(MarkSecondsText(c.mark, c.rate), QString::fromUtf8(c.text)) << c.mark.frame();
}

TEST(MarkCommand, TakesTheFrameOfThePositionAndShowsItInTheCaption) {
  TestWindow t;
  MainWindow& f = t.w();
  const QString file = t.path(QStringLiteral("a.wav"));
  const WavFixture format{8000, 8, 1};
  WriteFixtureWav(file, format, FixtureData(format, 8000 * 2));
  f.context().transport.open(file);
  ASSERT_EQ(f.context().transport.error(), DeviceError::None);
  // Right after opening both marks are unset, and the captions say no more than their numbers.
  t.document().setMark(1, Mark(800));
  f.context().document.open(file);
  EXPECT_EQ(t.document().mark(1), Mark());
  EXPECT_EQ(t.document().mark(2), Mark());
  EXPECT_EQ(FindAction(f, "mnuEditMark1")->text(), QStringLiteral("ﾏｰｸ&1"));
  EXPECT_EQ(FindAction(f, "mnuEditMark2")->text(), QStringLiteral("ﾏｰｸ&2"));

  f.context().transport.seek(7992);
  onEditMark(f.context(), 1);
  EXPECT_EQ(t.document().mark(1), Mark(7992));
  EXPECT_EQ(FindAction(f, "mnuEditMark1")->text(), QStringLiteral("ﾏｰｸ&1 0.999"));
  f.context().transport.seek(12000);
  onEditMark(f.context(), 2);
  EXPECT_EQ(t.document().mark(2), Mark(12000));
  EXPECT_EQ(FindAction(f, "mnuEditMark2")->text(), QStringLiteral("ﾏｰｸ&2 1.5"));
  EXPECT_EQ(t.document().mark(1), Mark(7992));
}

namespace {
// Queues a run of the dialog that types into the two boxes (null: leave as loaded) and presses a
// button; `seen` receives what the boxes showed when it opened.
struct DialogSeen {
  QString text1, text2;
};

void ScriptMarkInput(ScriptedDialogs& dialogs, const char* typed1, const char* typed2, bool ok,
                     DialogSeen* seen = nullptr) {
  dialogs.handleModal([=](QDialog& d) {
    auto& dialog = dynamic_cast<MarkInputDialog&>(d);
    if (seen) *seen = {dialog.markEdit(1)->text(), dialog.markEdit(2)->text()};
    if (typed1) dialog.markEdit(1)->setText(QString::fromUtf8(typed1));
    if (typed2) dialog.markEdit(2)->setText(QString::fromUtf8(typed2));
    (ok ? dialog.okButton() : dialog.cancelButton())->click();
    return dialog.result();
  });
}
}  // namespace

// With no file open the marks lie on the time line of new recordings, 8 kHz here.
TEST(MarkInput, ShowsTheMarksInSeconds) {
  TestWindow t;
  t.state.Frequency = 8000;
  t.document().setMark(1, Mark(98760));
  DialogSeen seen;
  ScriptMarkInput(t.dialogs, nullptr, nullptr, false, &seen);
  onEditMarkDirect(t.w().context());
  EXPECT_EQ(seen.text1, QStringLiteral("12.345"));
  EXPECT_EQ(seen.text2, QString());  // an unset mark: a 0 would be a mark at the start
}

TEST(MarkInput, OkReadsTheNumberAtTheStartOfEachBox) {
  const struct { const char* typed; Mark mark; const char* secondsText; } cases[] = {
      {"1.5", Mark(12000), "1.5"},
      {"12.3456", Mark(98768), "12.346"},  // to the millisecond, as the dialog says
      {"abc", Mark(), nullptr},            // no number: unset
      {" 2 .5", Mark(20000), "2.5"},       // blanks anywhere are skipped
      {"\t1\n.25s", Mark(10000), "1.25"},   // tabs and line feeds too; reading stops at the s
      {"-3", Mark(-24000), "-3"},          // not validated
      {"1e3", Mark(8000000), "1000"},
      {"", Mark(), nullptr},
      {"0", Mark(0), "0"},                 // the very start is a mark
      {"3,5", Mark(24000), "3"},           // only a point separates decimals
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    TestWindow t;
    t.state.Frequency = 8000;
    ScriptMarkInput(t.dialogs, c.typed, c.typed, true);
    onEditMarkDirect(t.w().context());
    for (int i = 1; i <= 2; ++i) {
      EXPECT_EQ(t.document().mark(i), c.mark);
      const QString caption = c.secondsText ? QStringLiteral("ﾏｰｸ&%1  ").arg(i) + QString::fromUtf8(c.secondsText)
                                            : QStringLiteral("ﾏｰｸ&%1").arg(i);
      EXPECT_EQ(FindAction(t.w(), QStringLiteral("mnuEditMark%1").arg(i))->text(), caption);
    }
  }
}

TEST(MarkInput, OkWithoutTypingKeepsBothMarks) {
  TestWindow t;
  t.state.Frequency = 8000;
  t.document().setMark(1, Mark(98760));
  t.document().setMark(2, Mark(56719));  // 7089.875 ms, between two milliseconds
  ScriptMarkInput(t.dialogs, nullptr, nullptr, true);
  onEditMarkDirect(t.w().context());
  EXPECT_EQ(t.document().mark(1), Mark(98760));
  EXPECT_EQ(t.document().mark(2), Mark(56719));
  EXPECT_EQ(FindAction(t.w(), "mnuEditMark1")->text(), QStringLiteral("ﾏｰｸ&1  12.345"));
  EXPECT_EQ(FindAction(t.w(), "mnuEditMark2")->text(), QStringLiteral("ﾏｰｸ&2  7.09"));
}

TEST(MarkInput, CancelLeavesMarksAndCaptions) {
  TestWindow t;
  t.state.Frequency = 8000;
  t.document().setMark(1, Mark(32000));
  FindAction(t.w(), "mnuEditMark1")->setText(QStringLiteral("ﾏｰｸ&1 4"));
  ScriptMarkInput(t.dialogs, "9", "9", false);
  onEditMarkDirect(t.w().context());
  EXPECT_EQ(t.document().mark(1), Mark(32000));
  EXPECT_EQ(t.document().mark(2), Mark());
  EXPECT_EQ(FindAction(t.w(), "mnuEditMark1")->text(), QStringLiteral("ﾏｰｸ&1 4"));
  EXPECT_EQ(FindAction(t.w(), "mnuEditMark2")->text(), QStringLiteral("マーク&2"));
}

// Typed marks at three rates: shown again as typed, in the dialog and the captions, and cut at
// the frame nearest the time (2.345 s at 44.1 kHz lies halfway between two frames: the even one).
TEST(MarkInput, TypedMarksShowAsTypedAndCutAtTheNearestFrame) {
  const struct { int rate; const char* typed; qint64 frame; } cases[] = {
      {8000, "2.345", 18760},  {8000, "3.25", 26000},    {8000, "7.3", 58400},
      {44100, "2.345", 103414}, {44100, "3.25", 143325}, {44100, "7.3", 321930},
      {96000, "2.345", 225120}, {96000, "3.25", 312000}, {96000, "7.3", 700800},
  };
  for (const auto& c : cases) {
    for (const Cut cut : {Cut::Front, Cut::After}) {
      SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + c.typed + (cut == Cut::Front ? ", front" : ", after"));
      CutWindow t;
      t.open({c.rate, 16, 1}, c.rate * 8);  // 8 seconds
      ScriptMarkInput(t.dialogs, c.typed, c.typed, true);
      onEditMarkDirect(t.w().context());
      EXPECT_EQ(t.document().mark(1), Mark(c.frame));
      EXPECT_EQ(t.document().mark(2), Mark(c.frame));
      EXPECT_EQ(t.w().markCaption(1), QStringLiteral("ﾏｰｸ&1  ") + QString::fromUtf8(c.typed));
      EXPECT_EQ(t.w().markCaption(2), QStringLiteral("ﾏｰｸ&2  ") + QString::fromUtf8(c.typed));
      DialogSeen seen;
      ScriptMarkInput(t.dialogs, nullptr, nullptr, false, &seen);
      onEditMarkDirect(t.w().context());
      EXPECT_EQ(seen.text1, QString::fromUtf8(c.typed));
      EXPECT_EQ(seen.text2, QString::fromUtf8(c.typed));

      t.run(cut);
      ASSERT_EQ(t.dialogs.shown().size(), 1);  // the confirmation alone
      const qint64 at = c.frame * t.format.blockAlign();
      const QByteArray kept = cut == Cut::Front ? t.data.mid(at) : t.data.left(at);
      const QByteArray left = ReadFixtureData(t.file);
      EXPECT_TRUE(left == kept) << "kept " << left.size() << " bytes, expected " << kept.size();
    }
  }
}

// A mark at the very start is a mark: taken from position 0, shown, and cut by.
TEST(MarkCommand, AMarkAtTheStartIsSetShownAndCutBy) {
  CutWindow t;
  t.open({8000, 16, 1}, 7200);
  Transport& transport = t.w().context().transport;
  ASSERT_EQ(transport.positionFrames(), 0);
  onEditMark(t.w().context(), 1);
  EXPECT_EQ(t.document().mark(1), Mark(0));
  EXPECT_EQ(t.w().markCaption(1), QStringLiteral("ﾏｰｸ&1 0"));
  DialogSeen seen;
  ScriptMarkInput(t.dialogs, nullptr, nullptr, false, &seen);
  onEditMarkDirect(t.w().context());
  EXPECT_EQ(seen.text1, QStringLiteral("0"));
  transport.seek(4000);
  onEditMark(t.w().context(), 2);
  ASSERT_EQ(t.document().mark(2), Mark(4000));

  // Keep between the marks: the tail goes, nothing before mark 1, and no "not set" message.
  t.run(Cut::Both);
  ASSERT_EQ(t.dialogs.shown().size(), 1);
  EXPECT_EQ(t.dialogs.shown()[0].box.text, QStringLiteral("マーク1以前とマーク2以後を削除します。"));
  EXPECT_TRUE(ReadFixtureData(t.file) == t.data.left(4000 * 2));
  EXPECT_EQ(t.document().mark(1), Mark());
}

// The desktop's language must not change the decimal separator: under a German numeric locale
// (built here, as the test machine may have none) "2.5" is still two and a half seconds.
TEST(MarkInput, ReadsAPointWhateverTheLocale) {
  QTemporaryDir locales;
  QProcess::execute(QStringLiteral("localedef"),
                    {"-i", "de_DE", "-f", "UTF-8", locales.filePath(QStringLiteral("de_DE.UTF-8"))});
  qputenv("LOCPATH", locales.path().toLocal8Bit());
  const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
    qunsetenv("LOCPATH");
    GTEST_SKIP() << "no German locale could be built";
  }
  TestWindow t;
  t.state.Frequency = 8000;
  ScriptMarkInput(t.dialogs, "2.5", "1e-3", true);
  onEditMarkDirect(t.w().context());
  std::setlocale(LC_NUMERIC, previous.c_str());
  qunsetenv("LOCPATH");
  EXPECT_EQ(t.document().mark(1), Mark(20000));
  EXPECT_EQ(t.document().mark(2), Mark(8));
}
