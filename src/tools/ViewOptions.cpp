// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/ViewOptions.h"

#include "context/AppContext.h"
#include "context/Settings.h"
#include "platform/SettingsStore.h"

namespace {
// The setting that keeps a row's choice; none for the toolbars.
QString SettingOf(MainView::Row row) {
  // The toolbars leave the switch for the empty string below, which tells onOptionsShowRow to
  // store nothing.
  switch (row) {
    case MainView::Row::LevelMeter: return settings::kShowLevelMeter;
    case MainView::Row::Overview: return settings::kShowOverview;
    case MainView::Row::FileToolBar:
    case MainView::Row::MarkToolBar: break;
  }
  return QString();
}
}  // namespace

void onOptionsShowRow(AppContext& c, MainView::Row row) {
  // The new state is the opposite of what the view shows now, not of the stored value, so rows
  // without a setting toggle too.
  const bool shown = !c.view.rowShown(row);
  c.view.setRowShown(row, shown);
  const QString key = SettingOf(row);
  if (!key.isEmpty()) {
    c.services.settings.SaveSetting(settings::kApp, settings::kSection, key,
                                    shown ? QStringLiteral("1") : QStringLiteral("0"));
  }
}

void RestoreShownRows(AppContext& c) {
  // Only rows with a key of their own belong in this list; for a toolbar, SettingOf would pass an
  // empty key to GetSetting.
  for (const MainView::Row row : {MainView::Row::LevelMeter, MainView::Row::Overview}) {
    const QString stored = c.services.settings.GetSetting(settings::kApp, settings::kSection, SettingOf(row),
                                                          QStringLiteral("1"));
    c.view.setRowShown(row, stored != QStringLiteral("0"));
  }
}
