// SPDX-License-Identifier: GPL-3.0-or-later
// The toolbars: their buttons, that each runs its menu item's command and nothing else, and that
// every button shows a picture.
#include <QAction>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include "engine/DeviceMode.h"
#include "transport/Transport.h"
#include "support/TestSupport.h"
#include "support/WavFixture.h"
#include "ui/BundledIcon.h"
#include "ui/Toolbars.h"

namespace {

struct Row {
  const char* toolbar;  // object name
  const char* key;
  const char* tooltip;
  const char* menuItem;  // object name
};

const Row kRows[] = {
    {"Toolbar1", "新規作成", "新規作成", "mnuFileNew"},
    {"Toolbar1", "開く", "開く", "mnuFileLoad"},
    {"Toolbar1", "上書き保存", "上書き保存", "mnuFileSave"},
    {"Toolbar1", "プロパティ", "プロパティ", "mnuFileProperties"},
    {"Toolbar1", "複製", "複製", "mnuFileCopy"},
    {"Toolbar1", "オーディオプロパティ", "オーディオプロパティ", "mnuOptionAudioPropaty"},
    {"Toolbar1", "ヘルプ", "ヘルプ", "mnuHelpView"},
    {"Toolbar2", "Mark1", "マーク１に現在位置を記憶", "mnuEditMark1"},
    {"Toolbar2", "Mark2", "マーク2に現在位置を記憶", "mnuEditMark2"},
    {"Toolbar2", "MarkDirect", "マークに直接入力", "mnuEditMarkDirect"},
    {"Toolbar2", "PlayToMark1", "マーク1直前からマーク1までを再生", "mnuEditPlayToMark1"},
    {"Toolbar2", "PlayFromMark1", "マーク1から再生", "mnuEditPlayFromMark1"},
    {"Toolbar2", "PlayToMark2", "マーク2直前からマーク2までを再生", "mnuEditPlayToMark2"},
    {"Toolbar2", "PlayFromMark2", "マーク2から再生", "mnuEditPlayFromMark2"},
    {"Toolbar2", "PlaySelection", "マーク1からマーク2まで再生", "mnuControlPlaySelection"},
    {"Toolbar2", "CutFrontMark1", "マーク１以前を削除", "mnuEditCutFrontMark"},
    {"Toolbar2", "CutAfterMark2", "マーク２以後を削除", "mnuEditCutAfterMark"},
    {"Toolbar2", "CutSave", "マーク１以前とマーク２以後をｶｯﾄ", "mnuEditGetMarkGap"},
};

QList<QAction*> MenuActions(MainWindow& f) {
  QList<QAction*> out;
  for (QMenu* menu : {FindMenu(f, "mnuFile"), FindMenu(f, "mnuEdit"), FindMenu(f, "mnuOption"), FindMenu(f, "mnuHelp")}) {
    for (QAction* a : menu->actions()) {
      if (!a->isSeparator()) out << a;
    }
  }
  return out;
}

QAction* ButtonAction(QToolBar* bar, const QString& key) {
  for (QAction* a : bar->actions()) {
    if (a->data().toString() == key) return a;
  }
  return nullptr;
}

// A window after its start-up, shown offscreen, whose boxes and dialogs are answered with their
// defaults (or cancelled) and written down instead of failing the test.
struct ShownWindow : TestWindow {
  ShownWindow() {
    dialogs.onUnexpected = [this](const QString& what) { seen << what; };
    w().startUp();
    w().show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&w()));
  }
  // Everything a user could see change, one line each: boxes and dialogs, programs and pages
  // started, menu captions, labels, status bar and window title. (The free-space labels are left
  // out: they follow the disk, not the command.)
  std::string trace() {
    QStringList t = seen;
    for (const auto& s : desktop.started) t << "start " + s.program + " " + s.args.join(' ');
    for (const QString& p : desktop.opened) t << "open " + p;
    for (QAction* a : MenuActions(w())) t << a->text() + (a->isChecked() ? " [x]" : "");
    for (const char* name : {"Label1_0", "Label1_1", "Label1_2", "Label1_3"}) t << label(name)->text();
    t << w().panelText(MainView::Panel::Message) << w().windowTitle();
    return t.join('\n').toStdString();
  }
  QStringList seen;
};

// One second of 8 kHz, 16-bit mono silence.
void WriteShortWav(const QString& path) { WriteFixtureWav(path, {8000, 16, 1}, QByteArray(16000, '\0')); }

void ClickButton(QToolBar* bar, QAction* a) {
  QWidget* button = bar->widgetForAction(a);
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
}

int VisiblePixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y).alpha() > 0 ? 1 : 0;
  return n;
}

}  // namespace

TEST(Toolbars, ButtonsInOrderWithTooltipsAndSeparators) {
  TestWindow t;
  auto layout = [](QToolBar* bar) {
    QStringList out;
    for (QAction* a : bar->actions()) out << (a->isSeparator() ? QStringLiteral("|") : a->data().toString());
    return out;
  };
  EXPECT_EQ(layout(FindToolBar(t.w(), "Toolbar1")).join(' '), "新規作成 開く 上書き保存 プロパティ 複製 | オーディオプロパティ | ヘルプ");
  EXPECT_EQ(layout(FindToolBar(t.w(), "Toolbar2")).join(' '),
            "Mark1 Mark2 MarkDirect | PlayToMark1 PlayFromMark1 PlayToMark2 PlayFromMark2 PlaySelection | "
            "CutFrontMark1 CutAfterMark2 CutSave");
  for (const Row& r : kRows) {
    QAction* a = ButtonAction(t.toolBar(r.toolbar), QString::fromUtf8(r.key));
    ASSERT_NE(a, nullptr) << r.key;
    EXPECT_EQ(a->toolTip(), QString::fromUtf8(r.tooltip)) << r.key;
    EXPECT_EQ(a->text(), QString::fromUtf8(r.tooltip)) << r.key;  // as the bar's overflow menu shows it
    EXPECT_FALSE(a->icon().isNull()) << r.key;
    // The icon is made as it is first drawn: at the bar's size and at twice it, it draws a shape.
    for (qreal scale : {1.0, 2.0}) {
      const QImage drawn = a->icon().pixmap(QSize(16, 16), scale).toImage();
      EXPECT_EQ(drawn.size(), QSize(16, 16) * scale) << r.key;
      EXPECT_GT(VisiblePixels(drawn), 16) << r.key;
    }
  }
  EXPECT_EQ(FindToolBar(t.w(), "Toolbar1")->toolButtonStyle(), Qt::ToolButtonIconOnly);
  EXPECT_EQ(FindToolBar(t.w(), "Toolbar2")->toolButtonStyle(), Qt::ToolButtonIconOnly);
}

// Each button fires its own menu item once and no other, and what the user sees afterwards is
// what the menu item alone leaves behind.
TEST(Toolbars, EveryButtonRunsItsMenuCommand) {
  for (const Row& r : kRows) {
    SCOPED_TRACE(r.key);
    ShownWindow viaMenu;
    viaMenu.action(r.menuItem)->trigger();
    const std::string expected = viaMenu.trace();

    ShownWindow viaButton;
    QList<std::pair<QAction*, std::shared_ptr<QSignalSpy>>> spies;
    for (QAction* a : MenuActions(viaButton.w())) spies.append({a, std::make_shared<QSignalSpy>(a, &QAction::triggered)});
    QToolBar* bar = viaButton.toolBar(r.toolbar);
    ClickButton(bar, ButtonAction(bar, QString::fromUtf8(r.key)));
    for (const auto& [action, spy] : spies) {
      EXPECT_EQ(spy->count(), action == viaButton.action(r.menuItem) ? 1 : 0) << action->objectName().toStdString();
    }
    EXPECT_EQ(viaButton.trace(), expected);
  }
}

// While the device plays, 開く refuses exactly as File > 読み込み does, and opens no dialog.
TEST(Toolbars, OpenWhilePlayingGetsTheMenusRefusal) {
  auto refusalWhilePlaying = [](bool viaButton) {
    ShownWindow t;
    WriteShortWav(t.path("a.wav"));
    Transport& control = t.w().context().transport;
    control.open(t.path("a.wav"));
    control.play();
    EXPECT_EQ(control.mode(), mode::kPlaying);
    t.dialogs.answer(MsgResult::Ok);
    if (viaButton) ClickButton(FindToolBar(t.w(), "Toolbar1"), ButtonAction(FindToolBar(t.w(), "Toolbar1"), "開く"));
    else FindAction(t.w(), "mnuFileLoad")->trigger();
    EXPECT_TRUE(t.dialogs.fileDialogs().isEmpty());
    EXPECT_TRUE(t.seen.isEmpty());
    EXPECT_EQ(control.mode(), mode::kPlaying);
    QList<MessageBoxSpec> boxes;
    for (const auto& shown : t.dialogs.shown()) boxes << shown.box;
    return boxes;
  };
  const QList<MessageBoxSpec> viaMenu = refusalWhilePlaying(false);
  const QList<MessageBoxSpec> viaButton = refusalWhilePlaying(true);
  ASSERT_EQ(viaButton.size(), 1);
  EXPECT_EQ(viaButton[0].text, "動作中ですので操作できません。");
  EXPECT_EQ(viaButton[0].icon, MsgIcon::Warning);
  ASSERT_EQ(viaMenu.size(), 1);
  EXPECT_EQ(viaMenu[0].text, viaButton[0].text);
  EXPECT_EQ(viaMenu[0].icon, viaButton[0].icon);
  EXPECT_EQ(viaMenu[0].title, viaButton[0].title);
}

TEST(Toolbars, SeparatorsAndUnknownKeysDoNothing) {
  ShownWindow t;
  const std::string before = t.trace();
  QList<std::shared_ptr<QSignalSpy>> spies;
  for (QAction* a : MenuActions(t.w())) spies.append(std::make_shared<QSignalSpy>(a, &QAction::triggered));

  for (QToolBar* bar : {FindToolBar(t.w(), "Toolbar1"), FindToolBar(t.w(), "Toolbar2")}) {
    for (QAction* a : bar->actions()) {
      if (a->isSeparator()) ClickButton(bar, a);
    }
  }
  // Keys compare exactly: another case, blanks or a tooltip are not keys.
  for (const char* key : {"", "mark1", "MARK2", " 開く", "Mark1 ", "マーク2から再生", "Help"}) {
    onToolbarButton(t.w(), QString::fromUtf8(key));
  }
  for (const auto& spy : spies) EXPECT_EQ(spy->count(), 0);
  EXPECT_EQ(t.trace(), before);
}

// A button is blank when its face shows nothing but the toolbar's background.
TEST(Toolbars, ScreenshotShowsNoBlankButton) {
  ShownWindow t;
  for (QToolBar* bar : {FindToolBar(t.w(), "Toolbar1"), FindToolBar(t.w(), "Toolbar2")}) {
    const QImage shot = bar->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    const qreal dpr = shot.devicePixelRatio();
    for (QAction* a : bar->actions()) {
      if (a->isSeparator()) continue;
      SCOPED_TRACE(a->data().toString().toStdString());
      QWidget* button = bar->widgetForAction(a);
      ASSERT_NE(button, nullptr);
      ASSERT_TRUE(button->isVisible());
      const QRect r(button->geometry().topLeft() * dpr, button->geometry().size() * dpr);
      ASSERT_TRUE(shot.rect().contains(r));
      const QRgb background = shot.pixel(r.topLeft());
      int drawn = 0;
      for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
          if (shot.pixel(x, y) != background) ++drawn;
        }
      }
      EXPECT_GE(drawn, 20);
    }
  }
}

// The program's own icons stand in wherever the desktop theme has none, so each must draw.
TEST(Toolbars, OwnIconsAllDraw) {
  Q_INIT_RESOURCE(icons);
  int files = 0;
  auto opaque = [](const QIcon& icon, int size) {
    const QImage img = icon.pixmap(size, size).toImage();
    int n = 0;
    for (int y = 0; y < img.height(); ++y) {
      for (int x = 0; x < img.width(); ++x) n += qAlpha(img.pixel(x, y)) > 0;
    }
    return n;
  };
  for (QDirIterator it(QStringLiteral(":/ui/icons"), {QStringLiteral("*.svg")}); it.hasNext();) {
    const QString path = it.next();
    ++files;
    const QIcon svg(path);
    EXPECT_GE(opaque(svg, 16), 30) << path.toStdString();
    // The pixels drawn from it at build time, as the program shows them, at each size it has.
    const QString name = QFileInfo(path).completeBaseName();
    const QIcon bundled = name == QLatin1String("Vosket") ? BundledIcon(QStringLiteral("vosket"), {16, 32, 64, 128})
                                                          : BundledIcon(name, {16, 32});
    for (int size : {16, 32}) {
      EXPECT_EQ(opaque(bundled, size), opaque(svg, size)) << path.toStdString() << " at " << size;
      EXPECT_EQ(bundled.pixmap(size, size).toImage().pixel(size / 2, size / 2), svg.pixmap(size, size).toImage().pixel(size / 2, size / 2))
          << path.toStdString() << " at " << size;
    }
  }
  EXPECT_GE(files, 17);
}
