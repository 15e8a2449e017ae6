// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Toolbars.h"

#include <QAction>
#include <QCoreApplication>
#include <QIcon>
#include <QToolBar>
#include <span>

#include "ui/BundledIcon.h"
#include "ui/LazyIcon.h"
#include "ui/PaletteIcon.h"

namespace {

// One button: its key, tooltip (also its text), icons, the object name of the menu item whose
// command it runs, and whether a separator follows it.
struct ToolbarButton {
  const char* key;
  const char* tooltip;
  const char* themeIcon;  // freedesktop icon name, or nullptr where no standard name fits
  const char* ownIcon;    // SVG under ui/icons/, drawn at 16 and 32 pixels
  const char* menuItem;
  bool separatorAfter;
};

// The file toolbar: the file commands; each tooltip is the key itself.
const ToolbarButton kFileButtons[] = {
    {"新規作成", QT_TRANSLATE_NOOP("Toolbars", "新規作成"), "document-new", "New", "mnuFileNew", false},
    {"開く", QT_TRANSLATE_NOOP("Toolbars", "開く"), "document-open", "Open", "mnuFileLoad", false},
    {"上書き保存", QT_TRANSLATE_NOOP("Toolbars", "上書き保存"), "document-save", "Save", "mnuFileSave", false},
    {"プロパティ", QT_TRANSLATE_NOOP("Toolbars", "プロパティ"), "document-properties", "Properties", "mnuFileProperties", false},
    {"複製", QT_TRANSLATE_NOOP("Toolbars", "複製"), "edit-copy", "Copy", "mnuFileCopy", true},
    {"オーディオプロパティ", QT_TRANSLATE_NOOP("Toolbars", "オーディオプロパティ"), "audio-card", "AudioProperties",
     "mnuOptionAudioPropaty", true},
    {"ヘルプ", QT_TRANSLATE_NOOP("Toolbars", "ヘルプ"), "help-contents", "Help", "mnuHelpView", false},
};

// The marks toolbar: marks, playing around them, cutting. The icons come with the program: the buttons
// differ by the mark's number, which no theme icon shows.
const ToolbarButton kMarkButtons[] = {
    {"Mark1", QT_TRANSLATE_NOOP("Toolbars", "マーク１に現在位置を記憶"), nullptr, "Mark1", "mnuEditMark1", false},
    {"Mark2", QT_TRANSLATE_NOOP("Toolbars", "マーク2に現在位置を記憶"), nullptr, "Mark2", "mnuEditMark2", false},
    {"MarkDirect", QT_TRANSLATE_NOOP("Toolbars", "マークに直接入力"), nullptr, "MarkDirect", "mnuEditMarkDirect", true},
    {"PlayToMark1", QT_TRANSLATE_NOOP("Toolbars", "マーク1直前からマーク1までを再生"), nullptr, "PlayToMark1",
     "mnuEditPlayToMark1", false},
    {"PlayFromMark1", QT_TRANSLATE_NOOP("Toolbars", "マーク1から再生"), nullptr, "PlayFromMark1", "mnuEditPlayFromMark1", false},
    {"PlayToMark2", QT_TRANSLATE_NOOP("Toolbars", "マーク2直前からマーク2までを再生"), nullptr, "PlayToMark2",
     "mnuEditPlayToMark2", false},
    {"PlayFromMark2", QT_TRANSLATE_NOOP("Toolbars", "マーク2から再生"), nullptr, "PlayFromMark2", "mnuEditPlayFromMark2", false},
    {"PlaySelection", QT_TRANSLATE_NOOP("Toolbars", "マーク1からマーク2まで再生"), nullptr, "PlaySelection",
     "mnuControlPlaySelection", true},
    {"CutFrontMark1", QT_TRANSLATE_NOOP("Toolbars", "マーク１以前を削除"), nullptr, "CutFrontMark1", "mnuEditCutFrontMark", false},
    {"CutAfterMark2", QT_TRANSLATE_NOOP("Toolbars", "マーク２以後を削除"), nullptr, "CutAfterMark2", "mnuEditCutAfterMark", false},
    {"CutSave", QT_TRANSLATE_NOOP("Toolbars", "マーク１以前とマーク２以後をｶｯﾄ"), nullptr, "CutSave", "mnuEditGetMarkGap", false},
};

QIcon ButtonIcon(const ToolbarButton& b) {
  return PaletteIcon(LazyIcon([&b] {
    QIcon own = BundledIcon(QLatin1String(b.ownIcon), {16, 32});
    return b.themeIcon ? QIcon::fromTheme(QLatin1String(b.themeIcon), own) : own;
  }));
}

// The window's menu item of a button. A missing one is a fault of the program, not of the user:
// it stops the program at once rather than leave a button that does nothing.
QAction* MenuItem(QWidget& window, const ToolbarButton& b) {
  QAction* item = window.findChild<QAction*>(QLatin1String(b.menuItem));
  if (!item) qFatal("toolbar button %s: no menu item %s", b.key, b.menuItem);
  return item;
}

template <size_t N>
void Fill(QWidget& window, QToolBar* bar, const ToolbarButton (&buttons)[N]) {
  bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  bar->setIconSize(QSize(16, 16));
  for (const ToolbarButton& b : buttons) {
    MenuItem(window, b);
    const QString key = QString::fromUtf8(b.key);
    // The key dispatches the click and names the button to the program (data()); people read the
    // tooltip, also as the button's accessible name and in the bar's overflow menu.
    const QString tooltip = QCoreApplication::translate("Toolbars", b.tooltip);
    QAction* a = bar->addAction(ButtonIcon(b), tooltip);
    a->setData(key);
    a->setToolTip(tooltip);
    QObject::connect(a, &QAction::triggered, &window, [&window, key] { onToolbarButton(window, key); });
    if (b.separatorAfter)
      bar->widgetForAction(bar->addSeparator())->setAccessibleName(QCoreApplication::translate("Toolbars", "区切り"));
  }
}

}  // namespace

void buildToolbars(QWidget& window, QToolBar* fileBar, QToolBar* marksBar) {
  // The icons live in the static library: register them before the first use.
  Q_INIT_RESOURCE(icons);
  Fill(window, fileBar, kFileButtons);
  Fill(window, marksBar, kMarkButtons);
}

void onToolbarButton(QWidget& window, const QString& key) {
  // The menu item's own action runs, so the button takes exactly the menu's path, with all of
  // that command's checks and messages.
  for (const auto& table : {std::span<const ToolbarButton>(kFileButtons), std::span<const ToolbarButton>(kMarkButtons)}) {
    for (const ToolbarButton& b : table) {
      if (key == QString::fromUtf8(b.key)) {
        MenuItem(window, b)->trigger();
        return;
      }
    }
  }
}
