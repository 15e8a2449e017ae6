// The seconds text of a mark, the mark command, and the direct input: the marks the dialog is
// shown, its reading of typed numbers, and the captions it leaves on the mark menu items.
#include <QAction>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <clocale>
#include <gtest/gtest.h>

#include "editing/Marks.h"
#include "support/WavFixture.h"
#include "transport/Transport.h"
#include "support/TestSupport.h"
#include "ui/MarkInputDialog.h"

TEST(MarkSecondsText, WholeMillisecondsWithTheTenthsCut) {
  const struct { MarkValue mark; const char* text; } cases[] = {
      {MarkValue{}, "0"},
      {int16_t{0}, "0"},
      {int32_t{999}, "0.9"},
      {int32_t{5000}, "5"},
      {int32_t{12345}, "12.3"},
      {12345.6, "12.3"},
      {199.5, "0.2"},   // 199.5 rounds to the even 200
      {99.5, "0.1"},    // ... and 99.5 to 100
      {-3000.0, "-3"},
      {-1250.0, "-1.2"},  // toward zero
  };
  for (const auto& c : cases) EXPECT_EQ(MarkSecondsText(c.mark), QString::fromUtf8(c.text));
}

TEST(MarkWholeMilliseconds, RoundsHalvesToEvenAndStaysIn32Bits) {
  EXPECT_EQ(MarkWholeMilliseconds(MarkValue{}), 0);
  EXPECT_EQ(MarkWholeMilliseconds(12345.5), 12346);
  EXPECT_EQ(MarkWholeMilliseconds(12344.5), 12344);
  EXPECT_EQ(MarkWholeMilliseconds(-0.4), 0);
  EXPECT_EQ(MarkWholeMilliseconds(1e13), INT32_MAX);
  EXPECT_EQ(MarkWholeMilliseconds(-1e13), INT32_MIN);
}

TEST(MarkCommand, TakesThePositionAndShowsItInTheCaption) {
  TestWindow t;
  MainWindow& f = t.w();
  const QString file = t.path(QStringLiteral("a.wav"));
  const WavFixture format{8000, 8, 1};
  WriteFixtureWav(file, format, FixtureData(format, 8000 * 2));
  f.context().transport.setFileName(file);
  f.context().transport.open();
  ASSERT_EQ(f.context().transport.error(), 0);
  // Right after opening both marks come out at the start: not set, and the captions end in 0.
  MarkReset(f.context());
  EXPECT_EQ(t.state.Marks[1], MarkValue{int32_t{0}});
  EXPECT_EQ(FindAction(f, "mnuEditMark1")->text(), QStringLiteral("ﾏｰｸ&1 0"));
  EXPECT_EQ(FindAction(f, "mnuEditMark2")->text(), QStringLiteral("ﾏｰｸ&2 0"));

  f.context().transport.setTo(999);
  f.context().transport.seek();
  onEditMark(f.context(), 1);
  EXPECT_EQ(t.state.Marks[1], MarkValue{int32_t{999}});
  EXPECT_EQ(FindAction(f, "mnuEditMark1")->text(), QStringLiteral("ﾏｰｸ&1 0.9"));
  f.context().transport.setTo(1500);
  f.context().transport.seek();
  onEditMark(f.context(), 2);
  EXPECT_EQ(t.state.Marks[2], MarkValue{int32_t{1500}});
  EXPECT_EQ(FindAction(f, "mnuEditMark2")->text(), QStringLiteral("ﾏｰｸ&2 1.5"));
  EXPECT_EQ(t.state.Marks[1], MarkValue{int32_t{999}});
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

TEST(MarkInput, ShowsTheMarksInSeconds) {
  TestWindow t;
  t.state.Marks[1] = int32_t{12345};
  DialogSeen seen;
  ScriptMarkInput(t.dialogs, nullptr, nullptr, false, &seen);
  onEditMarkDirect(t.w().context());
  EXPECT_EQ(seen.text1, QStringLiteral("12.3"));
  EXPECT_EQ(seen.text2, QStringLiteral("0"));  // an unset mark
}

TEST(MarkInput, OkReadsTheNumberAtTheStartOfEachBox) {
  const struct { const char* typed; double ms; const char* secondsText; } cases[] = {
      {"1.5", 1500.0, "1.5"},
      {"12.3456", 12345.6, "12.3"},
      {"abc", 0.0, "0"},
      {" 2 .5", 2500.0, "2.5"},   // blanks anywhere are skipped
      {"\t1\n.25s", 1250.0, "1.2"},  // tabs and line feeds too; reading stops at the s
      {"-3", -3000.0, "-3"},      // not validated
      {"1e3", 1000000.0, "1000"},
      {"", 0.0, "0"},
      {"3,5", 3000.0, "3"},       // only a point separates decimals
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    TestWindow t;
    ScriptMarkInput(t.dialogs, c.typed, c.typed, true);
    onEditMarkDirect(t.w().context());
    for (int i = 1; i <= 2; ++i) {
      ASSERT_TRUE(std::holds_alternative<double>(t.state.Marks[i]));
      EXPECT_DOUBLE_EQ(std::get<double>(t.state.Marks[i]), c.ms);
      EXPECT_EQ(FindAction(t.w(), QStringLiteral("mnuEditMark%1").arg(i))->text(), QStringLiteral("ﾏｰｸ&%1  ").arg(i) + QString::fromUtf8(c.secondsText));
    }
  }
}

TEST(MarkInput, OkWithoutTypingCutsBothMarksToTenths) {
  TestWindow t;
  t.state.Marks[1] = int32_t{12345};
  t.state.Marks[2] = 7089.9;
  ScriptMarkInput(t.dialogs, nullptr, nullptr, true);
  onEditMarkDirect(t.w().context());
  EXPECT_EQ(t.state.Marks[1], MarkValue{12300.0});
  EXPECT_EQ(t.state.Marks[2], MarkValue{7000.0});
  EXPECT_EQ(FindAction(t.w(), "mnuEditMark1")->text(), QStringLiteral("ﾏｰｸ&1  12.3"));
  EXPECT_EQ(FindAction(t.w(), "mnuEditMark2")->text(), QStringLiteral("ﾏｰｸ&2  7"));
}

TEST(MarkInput, CancelLeavesMarksAndCaptions) {
  TestWindow t;
  t.state.Marks[1] = int32_t{4000};
  FindAction(t.w(), "mnuEditMark1")->setText(QStringLiteral("ﾏｰｸ&1 4"));
  ScriptMarkInput(t.dialogs, "9", "9", false);
  onEditMarkDirect(t.w().context());
  EXPECT_EQ(t.state.Marks[1], MarkValue{int32_t{4000}});
  EXPECT_EQ(t.state.Marks[2], MarkValue{});
  EXPECT_EQ(FindAction(t.w(), "mnuEditMark1")->text(), QStringLiteral("ﾏｰｸ&1 4"));
  EXPECT_EQ(FindAction(t.w(), "mnuEditMark2")->text(), QStringLiteral("マーク&2"));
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
  ScriptMarkInput(t.dialogs, "2.5", "1e-3", true);
  onEditMarkDirect(t.w().context());
  std::setlocale(LC_NUMERIC, previous.c_str());
  qunsetenv("LOCPATH");
  EXPECT_EQ(t.state.Marks[1], MarkValue{2500.0});
  EXPECT_EQ(t.state.Marks[2], MarkValue{1.0});
}
