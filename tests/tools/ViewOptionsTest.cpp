// SPDX-License-Identifier: GPL-3.0-or-later
// The Options items that show and hide the main window's rows, on a view without a window.
#include <gtest/gtest.h>

#include "context/Settings.h"
#include "support/ViewDouble.h"
#include "tools/ViewOptions.h"

namespace {
using Row = MainView::Row;

QString Stored(ViewContext& t, const QString& key) {
  return t.settings.GetSetting(settings::kApp, settings::kSection, key, QStringLiteral("<absent>"));
}
}  // namespace

TEST(ViewOptions, EachItemTurnsItsRowOverAndOnlyThePanelsKeepTheChoice) {
  const struct {
    Row row;
    QString key;  // empty: the choice lasts for the run
  } cases[] = {{Row::FileToolBar, {}},
               {Row::MarkToolBar, {}},
               {Row::LevelMeter, settings::kShowLevelMeter},
               {Row::Overview, settings::kShowOverview}};
  for (const auto& c : cases) {
    ViewContext t;
    onOptionsShowRow(t.context, c.row);
    EXPECT_FALSE(t.view.rows[c.row]) << c.key.toStdString();
    for (const Row other : {Row::FileToolBar, Row::MarkToolBar, Row::LevelMeter, Row::Overview}) {
      if (other != c.row) {
        EXPECT_TRUE(t.view.rows[other]);
      }
    }
    if (!c.key.isEmpty()) {
      EXPECT_EQ(Stored(t, c.key), QStringLiteral("0"));
    }

    onOptionsShowRow(t.context, c.row);
    EXPECT_TRUE(t.view.rows[c.row]);
    if (!c.key.isEmpty()) {
      EXPECT_EQ(Stored(t, c.key), QStringLiteral("1"));
    }

    // Hidden again; the next run's window, built with every row shown, takes the stored choice back.
    onOptionsShowRow(t.context, c.row);
    t.view.rows = ViewDouble().rows;
    RestoreShownRows(t.context);
    EXPECT_EQ(t.view.rows[c.row], c.key.isEmpty()) << c.key.toStdString();
  }
}

TEST(ViewOptions, OnlyAStoredZeroHidesAPanel) {
  const struct {
    const char* stored;  // nullptr: nothing stored
    bool shown;
  } cases[] = {{nullptr, true}, {"0", false}, {"1", true}, {"", true}, {"no", true}};
  for (const auto& c : cases) {
    ViewContext t;
    for (const QString& key : {settings::kShowLevelMeter, settings::kShowOverview}) {
      if (c.stored) t.settings.SaveSetting(settings::kApp, settings::kSection, key, QString::fromLatin1(c.stored));
    }
    t.view.rows[Row::LevelMeter] = t.view.rows[Row::Overview] = !c.shown;
    RestoreShownRows(t.context);
    EXPECT_EQ(t.view.rows[Row::LevelMeter], c.shown) << (c.stored ? c.stored : "(none)");
    EXPECT_EQ(t.view.rows[Row::Overview], c.shown) << (c.stored ? c.stored : "(none)");
  }
}
