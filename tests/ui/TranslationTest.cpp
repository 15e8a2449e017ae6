// SPDX-License-Identifier: GPL-3.0-or-later
// The program's texts come through the installed translation: a pseudo-translation that brackets
// every text, installed before the window is built, shows in the menus, the toolbars' tooltips,
// the transport buttons, the status bar, the message boxes and the failure texts.
#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>
#include <gtest/gtest.h>

#include "context/ErrorTexts.h"
#include "context/MainView.h"
#include "engine/DeviceError.h"
#include "files/Duplicate.h"
#include "support/RecordWindow.h"
#include "transport/Transport.h"
#include "ui/MainWindow.h"
#include "ui/TransportBar.h"

namespace {

class BracketingTranslator final : public QTranslator {
 public:
  bool isEmpty() const override { return false; }
  QString translate(const char*, const char* source, const char*, int) const override {
    return u'‹' + QString::fromUtf8(source) + u'›';
  }
};

// For the test's lifetime only: the other tests compare the texts as written.
struct Bracketed {
  BracketingTranslator translator;
  Bracketed() { QCoreApplication::installTranslator(&translator); }
  ~Bracketed() { QCoreApplication::removeTranslator(&translator); }
};

// The texts that did not come through the translation, each after where it was found.
struct Untranslated {
  QStringList found;
  void check(const QString& where, const QString& text) {
    if (!text.startsWith(u'‹') || !text.contains(u'›')) found << where + QStringLiteral(": ") + text;
  }
};

}  // namespace

TEST(Translation, TheWindowShowsItsTextsThroughTheTranslation) {
  Bracketed bracketed;
  RecordWindow t;
  Untranslated u;
  for (QAction* menu : t.w().menuBar()->actions()) {
    u.check(QStringLiteral("menu"), menu->text());
    for (QAction* item : menu->menu()->actions()) {
      if (!item->isSeparator()) u.check(QStringLiteral("menu item"), item->text());
    }
  }
  for (const char* name : {"Toolbar1", "Toolbar2"}) {
    for (QAction* button : t.toolBar(QString::fromLatin1(name))->actions()) {
      if (!button->isSeparator()) u.check(QStringLiteral("toolbar tooltip"), button->toolTip());
    }
  }
  const QList<QToolButton*> transportButtons = t.transportBar()->findChildren<QToolButton*>();
  EXPECT_EQ(transportButtons.size(), Transport::kCommandCount);
  for (QToolButton* b : transportButtons) {
    u.check(QStringLiteral("transport button"), b->accessibleName());
    u.check(QStringLiteral("transport tooltip"), b->toolTip());
    u.check(QStringLiteral("transport description"), b->accessibleDescription());
  }
  u.check(QStringLiteral("status bar"), t.statusBar()->accessibleName());
  for (QLabel* panel : t.statusBar()->findChildren<QLabel*>()) u.check(QStringLiteral("status panel"), panel->accessibleName());

  // A message box, through the scripted dialogs.
  t.dialogs.answer(MsgResult::Ok);
  onFileDuplicate(t.w().context());
  EXPECT_EQ(t.dialogs.texts(), QStringList{QStringLiteral("‹複製するファイルが開かれていません。›")});

  // A paused recording says so in the status bar.
  StartRecordingIntoNewFile(t);
  t.transportBar()->button(Transport::Command::Pause)->click();
  ASSERT_EQ(t.w().context().transport.state(), Transport::State::RecordPaused);
  EXPECT_EQ(t.w().panelText(MainView::Panel::Message), QStringLiteral("‹一時停止中›"));
  t.transportBar()->button(Transport::Command::Stop)->click();

  EXPECT_TRUE(u.found.isEmpty()) << u.found.join(u'\n').toStdString();
}

TEST(Translation, FailureTextsComeFromTheTranslatedTable) {
  Bracketed bracketed;
  const struct {
    QString text, expected;
  } cases[] = {
      {DeviceErrorText(DeviceError::DiskFull),
       QStringLiteral("‹ディスクの空き容量が不足したため、書き込みを中止しました。書き込み済みのデータは残っています。›")},
      {DeviceErrorText(static_cast<DeviceError>(999)), QStringLiteral("‹不明な MCI エラーです (コード 999)。›")},
      {DeviceErrorText(DeviceError::None), QString()},
      {RefusalText(Transport::Refusal::NoFile), QStringLiteral("‹ファイルが開かれていません。›")},
      {RefusalText(Transport::Refusal::None), QString()},
  };
  for (const auto& c : cases) EXPECT_EQ(c.text, c.expected);
}
